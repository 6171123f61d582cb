// Saves of a large project ended by SIGTERM or SIGKILL at random moments: the project is always the
// old or the new one, and nothing else is left in its folder.
#include "host/ProjectFile.h"
#include "host/ProjectStore.h"
#include "tests/host/VantraRunner.h"
#include "tests/support/Files.h"

#include "boundary/Archive.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kItemCount = 1000000;

// A settings block of kItemCount top-level items, each with a caption and nothing else.
std::vector<uint8_t> LargeBlock()
{
    std::vector<uint8_t> bytes;
    CArchive ar(bytes);
    ar << int32_t{101} << int32_t{1};
    ar.WriteCount(kItemCount);
    for (uint32_t n = 0; n < kItemCount; ++n) {
        ar.WriteStrings({u"Item", u"", u"", u"", u""});
        ar << int32_t{1};
        ar.WriteCount(0);
    }
    ar.WriteString(u"Arial");
    for (const int32_t nValue : {10, 0, 0xFFFFFF, 0xFFFFFF, 0x424242, 0x616161, 0, 0, 10, 10, 10, 10})
        ar << nValue;
    ar.WriteStrings({u"", u"back"});
    ar << int32_t{0} << int32_t{0};
    ar.WriteCount(0);
    ar.Flush();
    return bytes;
}

}  // namespace

TEST(InterruptedSave, LeavesTheOldOrTheNewProjectAndNothingElse)
{
    CScratchFolder scratch;
    const fs::path project = scratch.Path("large.vproj");
    CProject large;
    large.m_SettingsBlock = LargeBlock();
    CreateProjectFile(project.string(), large);

    // The two states the project moves between, as whole files, and how long a save takes.
    const auto SetLink = [&](const std::string& strLink) {
        return std::vector<std::string>{"links", project.string(), "--set", "0", strLink};
    };
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(RunVantra(SetLink("a.html")).nStatus, 0);
    const auto saveTime = std::chrono::steady_clock::now() - started;
    const std::vector<uint8_t> withA = ReadBytes(project);
    ASSERT_EQ(RunVantra(SetLink("b.html")).nStatus, 0);
    const std::vector<uint8_t> withB = ReadBytes(project);
    ASSERT_NE(withA, withB);

    std::mt19937 random(20261224);
    std::uniform_int_distribution<long long> moment(
        0, std::chrono::duration_cast<std::chrono::microseconds>(saveTime).count());
    bool bHoldsB = true;
    for (int nRound = 0; nRound < 40; ++nRound) {
        const int nSignal = nRound % 2 == 0 ? SIGTERM : SIGKILL;
        const pid_t pid = StartVantra(SetLink(bHoldsB ? "a.html" : "b.html"));
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ::kill(pid, nSignal);
        const int nStatus = WaitForVantra(pid);

        const std::vector<uint8_t> now = ReadBytes(project);
        ASSERT_TRUE(now == withA || now == withB) << "round " << nRound << ", status " << nStatus;
        bHoldsB = now == withB;
        const std::vector<std::string> entries = FolderEntries(scratch.Path(""));
        if (nSignal == SIGTERM || entries.size() == 1) {
            EXPECT_EQ(entries, std::vector<std::string>{"large.vproj"}) << "round " << nRound;
            continue;
        }
        // SIGKILL between naming the finished file and renaming it over the project leaves that
        // one file; the next save clears it.
        ASSERT_EQ(entries.size(), 2u) << "round " << nRound;
        ASSERT_EQ(RunVantra(SetLink(bHoldsB ? "b.html" : "a.html")).nStatus, 0);
        EXPECT_EQ(FolderEntries(scratch.Path("")), std::vector<std::string>{"large.vproj"}) << "round " << nRound;
    }
}
