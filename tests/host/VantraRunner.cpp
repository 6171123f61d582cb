/*
 * Starts vantra in a forked child and hands its output and exit status to the tests. The child
 * first wires its standard streams to pipes or /dev/null, then takes on any settings, and last
 * replaces itself with the program. RunVantra feeds and reads the pipes in one poll loop before it
 * waits, while the two Start functions return at once and leave the wait to WaitForVantra. The
 * lock class and the file helpers set up and inspect what those runs work on.
 */
#include "tests/host/VantraRunner.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <poll.h>
#include <stdexcept>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void CloseBoth(int (&aPipe)[2])
{
    ::close(aPipe[0]);
    ::close(aPipe[1]);
}

}  // namespace

namespace {

// Runs only in a forked child and never comes back: either the program takes over the process or
// the child ends with 127. VANTRA_MODULE is set here, after any settings, so it overrides an entry
// of that name in them.
[[noreturn]] void ExecVantra(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    std::string strExe = VANTRA_EXE_PATH;
    argv.push_back(strExe.data());
    // execv takes pointers to writable characters, so the arguments are copied. The copies must
    // outlive the pointers in argv.
    std::vector<std::string> copies = args;
    for (std::string& strArg : copies)
        argv.push_back(strArg.data());
    argv.push_back(nullptr);
    ::setenv("VANTRA_MODULE", VANTRA_MODULE_PATH, 1);
    ::execv(strExe.c_str(), argv.data());
    ::_exit(127);
}

// Called between fork and exec, so the variables and limits bind vantra and not the test process.
void ApplySettings(const CRunSettings& settings)
{
    for (const auto& [strName, strValue] : settings.m_Environment) {
        // A value that is an empty string still sets the variable; only an absent value removes
        // it.
        if (strValue)
            ::setenv(strName.c_str(), strValue->c_str(), 1);
        else
            ::unsetenv(strName.c_str());
    }
    if (settings.m_nAddressSpace) {
        const rlimit limit{*settings.m_nAddressSpace, *settings.m_nAddressSpace};
        ::setrlimit(RLIMIT_AS, &limit);
    }
    if (settings.m_nFileSize) {
        const rlimit limit{*settings.m_nFileSize, *settings.m_nFileSize};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The signal would end a process that writes past the limit. Ignoring it outlasts the
        // exec, so the write fails with an error instead.
        std::signal(SIGXFSZ, SIG_IGN);
    }
}

// A process ended by signal 9 gives 128 + 9 = 137.
int StatusOf(int nWait)
{
    return WIFEXITED(nWait) ? WEXITSTATUS(nWait) : 128 + WTERMSIG(nWait);
}

}  // namespace

pid_t StartVantra(const std::vector<std::string>& args)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Reading from /dev/null gives end of file at once, so a command that wants input does not
        // wait.
        const int fdNull = ::open("/dev/null", O_RDWR);
        ::dup2(fdNull, 0);
        ::dup2(fdNull, 1);
        ::dup2(fdNull, 2);
        ExecVantra(args);
    }
    return pid;
}

pid_t StartVantraWithInput(const std::vector<std::string>& args, int& fdInput)
{
    int aIn[2];
    if (::pipe(aIn) != 0)
        throw std::runtime_error("pipe failed");
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int fdNull = ::open("/dev/null", O_RDWR);
        ::dup2(aIn[0], 0);
        ::dup2(fdNull, 1);
        ::dup2(fdNull, 2);
        // The child must drop its copy of the write end, or it would never see the end of its own
        // input.
        CloseBoth(aIn);
        ExecVantra(args);
    }
    ::close(aIn[0]);
    fdInput = aIn[1];
    return pid;
}

// Waits until the lock is free. The lock belongs to the open file, so close-on-exec keeps a vantra
// started meanwhile from inheriting it and holding it on.
CHeldLock::CHeldLock(const std::filesystem::path& path) : m_fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC))
{
    if (m_fd < 0 || ::flock(m_fd, LOCK_EX) != 0)
        throw std::runtime_error("cannot lock " + path.string());
}

CHeldLock::~CHeldLock()
{
    ::close(m_fd);
}

// Looks every 10 ms with no time limit, so the process that is to wait must have been started
// before. The colon and blank around the inode number keep 123 from matching 4123.
void CHeldLock::AwaitWaiter() const
{
    struct stat info {};
    ::fstat(m_fd, &info);
    // Lines such as "1: -> FLOCK  ADVISORY  WRITE 4711 fd:01:123456 0 EOF" list the waiters.
    const std::string strInode = ":" + std::to_string(info.st_ino) + " ";
    for (;;) {
        std::ifstream locks("/proc/locks");
        for (std::string strLine; std::getline(locks, strLine);)
            if (strLine.find("->") != std::string::npos && strLine.find(strInode) != std::string::npos)
                return;
        ::usleep(10000);
    }
}

int WaitForVantra(pid_t pid)
{
    int nWait = 0;
    ::waitpid(pid, &nWait, 0);
    return StatusOf(nWait);
}

// The child gets one pipe for each standard stream. The parent closes the ends it does not use,
// since its own copies of the output write ends would keep the reads from ever reaching the end.
CVantraResult RunVantra(const std::vector<std::string>& args, const std::string& strInput, const CRunSettings& settings)
{
    std::signal(SIGPIPE, SIG_IGN);  // vantra may exit before it reads all its input
    int aIn[2], aOut[2], aErr[2];
    if (::pipe(aIn) != 0 || ::pipe(aOut) != 0 || ::pipe(aErr) != 0)
        throw std::runtime_error("pipe failed");
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(aIn[0], 0);
        ::dup2(aOut[1], 1);
        ::dup2(aErr[1], 2);
        CloseBoth(aIn);
        CloseBoth(aOut);
        CloseBoth(aErr);
        ApplySettings(settings);
        ExecVantra(args);
    }
    ::close(aIn[0]);
    ::close(aOut[1]);
    ::close(aErr[1]);

    CVantraResult result;
    size_t nWritten = 0;
    if (strInput.empty())
        ::close(aIn[1]);
    // poll skips a negative descriptor, so empty input and closed pipes drop out without changing
    // the array.
    pollfd aPoll[3] = {{aOut[0], POLLIN, 0}, {aErr[0], POLLIN, 0}, {strInput.empty() ? -1 : aIn[1], POLLOUT, 0}};
    // Only the two outputs are counted; input still unsent does not keep the loop going.
    int nOpen = 2;
    while (nOpen > 0) {
        ::poll(aPoll, 3, -1);
        for (int i = 0; i < 2; ++i) {
            // A hang-up also calls for a read, as it is the read returning 0 that closes the pipe
            // and counts it off.
            if (aPoll[i].fd < 0 || !(aPoll[i].revents & (POLLIN | POLLHUP)))
                continue;
            char aBuffer[65536];
            const ssize_t n = ::read(aPoll[i].fd, aBuffer, sizeof aBuffer);
            if (n <= 0) {
                ::close(aPoll[i].fd);
                aPoll[i].fd = -1;
                --nOpen;
                continue;
            }
            (i == 0 ? result.strOut : result.strErr).append(aBuffer, static_cast<size_t>(n));
        }
        // An error event means nobody reads the input any more; the write then fails and the rest
        // is dropped.
        if (aPoll[2].fd >= 0 && (aPoll[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t n = ::write(aPoll[2].fd, strInput.data() + nWritten, strInput.size() - nWritten);
            if (n > 0)
                nWritten += static_cast<size_t>(n);
            if (n <= 0 || nWritten == strInput.size()) {
                ::close(aPoll[2].fd);
                aPoll[2].fd = -1;
            }
        }
    }
    // vantra may close both outputs with input still open here. Closing it before the wait gives a
    // child that still reads its end of file.
    if (aPoll[2].fd >= 0)
        ::close(aPoll[2].fd);
    result.nStatus = WaitForVantra(pid);
    return result;
}

CScratchFolder::CScratchFolder()
{
    // mkdtemp replaces the six X in place, so the string must be writable and holds the real path
    // afterwards.
    std::string strTemplate = (std::filesystem::temp_directory_path() / "vantra-test-XXXXXX").string();
    if (!::mkdtemp(strTemplate.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = strTemplate;
}

CScratchFolder::~CScratchFolder()
{
    // With an error code, a failed removal is ignored rather than thrown out of the destructor.
    std::error_code error;
    std::filesystem::remove_all(m_path, error);
}

// A file that cannot be opened gives an empty vector, the same as an empty file.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Text after the last line feed does not count: "a\nb" gives 1.
size_t LineCount(const std::string& strText)
{
    return static_cast<size_t>(std::count(strText.begin(), strText.end(), '\n'));
}

// Replaces what the file held before.
void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
