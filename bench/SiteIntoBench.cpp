// vantra publish --into on a site of 10,000 pages of 20 KB in three folder levels, against copying
// and reading the same pages in the same run. The ratio counters are what counts, not the times.
//   into_over_copy       the first --into, which writes every page / reading every page and writing
//                        it elsewhere with the same atomic writes (goal: at most 3)
//   unchanged_over_read  a second --into with nothing to change / reading every page (goal: at most 1.5)
// Both sides walk the site's folders. vantra runs as its own process, as a user starts it.
// VANTRA_BENCH_QUICK=1 shrinks the site for a smoke run.
#include "bench/BenchGoal.h"
#include "platform/AtomicFile.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using CClock = std::chrono::steady_clock;

constexpr size_t kPageBytes = 20 * 1024;

size_t PageCount()
{
    return std::getenv("VANTRA_BENCH_QUICK") ? 200 : 10000;
}

double Seconds(CClock::time_point start)
{
    return std::chrono::duration<double>(CClock::now() - start).count();
}

// A page as a site generator writes one: a head with its own style, a marked place, paragraphs.
std::string Page(size_t nPage)
{
    std::string strPage = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Page " +
                          std::to_string(nPage) +
                          "</title>\n<style>body { margin: 0 }</style>\n</head>\n<body>\n"
                          "<header><nav class=\"site\" data-vantra-menu></nav></header>\n<main>\n";
    while (strPage.size() < kPageBytes - 200)
        strPage +=
            "<section class=\"c\"><h2>Part</h2><p>Some words of a paragraph with <a href=\"other.html\">a "
            "link</a>, <em>stress</em> and more words.</p></section>\n";
    return strPage + "</main>\n<footer><p>&copy; 2026</p></footer>\n</body>\n</html>\n";
}

void MakeSite(const fs::path& site)
{
    const char* aFolders[] = {"", "blog/", "blog/2026/"};
    for (size_t n = 0; n < PageCount(); ++n) {
        const fs::path path = site / (std::string(aFolders[n % 3]) + "page-" + std::to_string(n) + ".html");
        fs::create_directories(path.parent_path());
        const std::string strPage = Page(n);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, strPage.data(), strPage.size()) != static_cast<ssize_t>(strPage.size()))
            std::abort();
        ::close(fd);
    }
}

std::string ReadFile(const fs::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0)
        std::abort();
    std::string strBytes(static_cast<size_t>(info.st_size), '\0');
    size_t nRead = 0;
    while (nRead < strBytes.size()) {
        const ssize_t n = ::read(fd, strBytes.data() + nRead, strBytes.size() - nRead);
        if (n <= 0)
            std::abort();
        nRead += static_cast<size_t>(n);
    }
    ::close(fd);
    return strBytes;
}

// Every page read, and with copy set written under the same name into copy.
size_t ReadSite(const fs::path& site, const fs::path* pCopy)
{
    size_t nBytes = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(site)) {
        if (!entry.is_regular_file())
            continue;
        const std::string strBytes = ReadFile(entry.path());
        nBytes += strBytes.size();
        if (!pCopy)
            continue;
        const fs::path target = *pCopy / entry.path().lexically_relative(site);
        fs::create_directories(target.parent_path());
        const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(strBytes.data()), strBytes.size());
        if (Platform::WriteFileAtomically(target, Platform::EPlacement::Replace, bytes) != 0)
            std::abort();
    }
    return nBytes;
}

void RunVantra(const std::vector<std::string>& args)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int fdNull = ::open("/dev/null", O_WRONLY);
        ::dup2(fdNull, STDOUT_FILENO);
        std::vector<char*> argv{const_cast<char*>(VANTRA_EXE_PATH)};
        for (const std::string& strArg : args)
            argv.push_back(const_cast<char*>(strArg.c_str()));
        argv.push_back(nullptr);
        ::execv(VANTRA_EXE_PATH, argv.data());
        ::_exit(127);
    }
    int nStatus = 0;
    ::waitpid(pid, &nStatus, 0);
    if (!WIFEXITED(nStatus) || WEXITSTATUS(nStatus) != 0)
        std::abort();
}

void BM_PublishIntoSite(benchmark::State& state)
{
    char szFolder[] = "/tmp/vantra-bench-into-XXXXXX";
    const fs::path scratch = ::mkdtemp(szFolder);
    const fs::path site = scratch / "site";
    const fs::path copy = scratch / "copy";
    const std::string strProject = (scratch / "menu.vproj").string();
    RunVantra({"new", strProject});
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(site);
        fs::remove_all(copy);
        MakeSite(site);
        state.ResumeTiming();

        const CClock::time_point copyStart = CClock::now();
        ReadSite(site, &copy);
        const double dCopy = Seconds(copyStart);

        const CClock::time_point intoStart = CClock::now();
        RunVantra({"publish", strProject, "--into", site.string()});
        const double dInto = Seconds(intoStart);

        const CClock::time_point readStart = CClock::now();
        const size_t nBytes = ReadSite(site, nullptr);
        const double dRead = Seconds(readStart);

        const CClock::time_point againStart = CClock::now();
        RunVantra({"publish", strProject, "--into", site.string()});
        const double dAgain = Seconds(againStart);

        ReportAtMost(state, "into_over_copy", dInto / dCopy, 3);
        ReportAtMost(state, "unchanged_over_read", dAgain / dRead, 1.5);
        state.counters["pages"] = static_cast<double>(PageCount());
        state.counters["site_MB"] = static_cast<double>(nBytes) / 1e6;
        state.counters["copy_s"] = dCopy;
        state.counters["into_s"] = dInto;
        state.counters["read_s"] = dRead;
        state.counters["unchanged_s"] = dAgain;
    }
    fs::remove_all(scratch);
}

BENCHMARK(BM_PublishIntoSite)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
