// Processes, documents and web addresses, identity, clocks and the small
// number helpers of the platform layer.

#include "services/CrossPlatformApi.h"

#include "services/Encoding.h"
#include "services/UserInteraction.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegExp>
#include <QStringList>
#include <QUrl>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <thread>

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>

namespace {

std::string withSlashes(const char* text) {
    std::string s = text ? text : "";
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

QString toFileSystem(const std::string& w1252Path) {
    return QString::fromUtf8(CrossPlatformApi::fileSystemEncoding(w1252Path).c_str());
}

// Blank-separated parameters; a part in double quotes is one parameter
// without its quotes. Quotes inside a run of other characters stay; there
// is no escape character. QRegExp picks the longest alternative, so a run
// that merely starts with a quoted part ("a"b) stays one parameter.
QStringList splitParameters(const QString& text) {
    QStringList parameters;
    QRegExp expression(QStringLiteral("\\s*(\"[^\"]*\")|(\\S+)\\s*"));
    int pos = 0;
    while ((pos = expression.indexIn(text, pos)) != -1) {
        QString parameter = expression.cap(2).isEmpty() ? expression.cap(1) : expression.cap(2);
        if (parameter.size() >= 2 && parameter.startsWith(QLatin1Char('"')) &&
            parameter.endsWith(QLatin1Char('"')))
            parameter = parameter.mid(1, parameter.size() - 2);
        parameters << parameter;
        pos += std::max(expression.matchedLength(), 1);
    }
    return parameters;
}

bool openLocalFile(const char* w1252Path) {
    const std::string path = withSlashes(w1252Path);
    if (path.empty()) return false;
    return UserInteraction::opener().open(QUrl::fromLocalFile(toFileSystem(path)));
}

// A process that has ended but is not collected by its parent yet still
// answers kill(); its state in /proc tells it apart.
bool isZombie(pid_t pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray line = stat.read(4096);
    const int close = line.lastIndexOf(')');
    return close >= 0 && close + 2 < line.size() && line.at(close + 2) == 'Z';
}

bool hasEnded(pid_t pid) {
    int status = 0;
    for (;;) {
        const pid_t reaped = ::waitpid(pid, &status, WNOHANG);
        if (reaped == pid) return true;
        if (reaped == 0) return false;  // our child, still running
        if (errno != EINTR) break;
    }
    // Not our child: it runs as long as it exists and is no zombie. EPERM
    // means it exists under another user.
    if (::kill(pid, 0) == 0 || errno == EPERM) return isZombie(pid);
    return true;
}

}  // namespace

// --- Processes and documents -------------------------------------------------

namespace {

bool startDetached(const char* program, const QStringList& arguments, const char* workingFolder) {
    const std::string path = withSlashes(program);
    const std::string folder = withSlashes(workingFolder);
    if (path.empty()) return false;
    const QString programPath = toFileSystem(path);

    const QFileInfo info(programPath);
    if (info.exists() && !info.permission(QFileDevice::ExeOwner))
        return CrossPlatformApi::executeAssociatedAppAndOpenFile(path.c_str());

    const QString folderPath = toFileSystem(folder);
    // Started elsewhere, the program would look for its files in the wrong
    // place while the caller believed it running.
    if (!folderPath.isEmpty() && !QFileInfo(folderPath).isDir()) return false;

    return QProcess::startDetached(programPath, arguments, folderPath);
}

}  // namespace

bool CrossPlatformApi::exec(const char* program, const char* parameters, const char* workingFolder) {
    return startDetached(program, splitParameters(QString::fromUtf8(parameters ? parameters : "")), workingFolder);
}

bool CrossPlatformApi::exec(const char* program, const std::vector<std::string>& arguments,
                            const char* workingFolder) {
    QStringList list;
    for (const std::string& argument : arguments) list << QString::fromUtf8(argument.c_str());
    return startDetached(program, list, workingFolder);
}

bool CrossPlatformApi::executeAssociatedAppAndOpenFile(const char* path) { return openLocalFile(path); }

bool CrossPlatformApi::executeAssociatedAppAndOpenFileCp1252(const char* path) {
    // One conversion from Windows-1252 to the file system's UTF-8, then the
    // local-file address: converting the UTF-8 bytes once more would open
    // a file of another name.
    return openLocalFile(path);
}

bool CrossPlatformApi::openUrl(const char* address) {
    if (!address || !*address) return false;
    const QUrl url(Encoding::toQString(address), QUrl::TolerantMode);
    if (!url.isValid()) return false;
    return UserInteraction::opener().open(url);
}

bool CrossPlatformApi::waitForProcess(long pid, unsigned timeoutMs) {
    // 0 and negative ids name process groups, which nobody means here;
    // larger ids than pid_t holds name no process.
    if (pid <= 0 || pid > INT_MAX) return true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (hasEnded(static_cast<pid_t>(pid))) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// --- Bundles -------------------------------------------------------------------

std::string bundleId() {
    // Linux programs carry no bundle identifier.
    return std::string();
}

std::string mainBundleId() {
    const std::string own = bundleId();
    return own.empty() ? std::string("unknownBundleID") : own;
}

// --- Identity and time -------------------------------------------------------------

std::string CrossPlatformApi::getUUID() {
    return QUuid::createUuid().toString(QUuid::WithBraces).toLower().toStdString();
}

uint32_t CrossPlatformApi::getTickCount() {
    const auto sinceBoot = std::chrono::steady_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceBoot).count();
    return static_cast<uint32_t>(static_cast<uint64_t>(ms) & 0xFFFFFFFFu);
}

void CrossPlatformApi::sleep(unsigned milliseconds) {
    if (milliseconds == 0) {
        std::this_thread::yield();
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

int CrossPlatformApi::localtime_s(struct tm* result, const time_t* time) {
    if (!result || !time) return 0;
    struct tm local;
    if (::localtime_r(time, &local)) *result = local;
    return 0;
}

int CrossPlatformApi::timezone() {
    ::tzset();
    return static_cast<int>(::timezone);
}

int CrossPlatformApi::daylight() {
    ::tzset();
    return ::daylight;
}

CrossPlatformApi::MilliSecTimer::MilliSecTimer() : m_timer(std::make_unique<QElapsedTimer>()) {
    m_timer->start();
}

CrossPlatformApi::MilliSecTimer::~MilliSecTimer() = default;

void CrossPlatformApi::MilliSecTimer::start() { m_timer->start(); }

long long CrossPlatformApi::MilliSecTimer::elapsed() const { return m_timer->elapsed(); }

// --- Numbers and texts -------------------------------------------------------------

int CrossPlatformApi::MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    const long long quotient = static_cast<long long>(a) * b / c;
    return static_cast<int>(static_cast<uint32_t>(quotient));
}

uint32_t CrossPlatformApi::rotl(uint32_t value, int count) {
    const unsigned n = static_cast<unsigned>(count) & 31u;
    return n == 0 ? value : (value << n) | (value >> (32u - n));
}

int CrossPlatformApi::strCmpNoCase(const char* a, const char* b) {
    const auto* p = reinterpret_cast<const unsigned char*>(a ? a : "");
    const auto* q = reinterpret_cast<const unsigned char*>(b ? b : "");
    auto fold = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; };
    for (;; ++p, ++q) {
        const int d = fold(*p) - fold(*q);
        if (d != 0 || *p == 0) return d;
    }
}

char* itoa(int value, char* buffer, int radix) {
    if (!buffer) return buffer;
    // 12 bytes hold "-2147483648" and 11 octal digits, each with the zero.
    if (radix == 16)
        std::snprintf(buffer, 12, "%x", static_cast<unsigned>(value));
    else if (radix == 8)
        std::snprintf(buffer, 12, "%o", static_cast<unsigned>(value));
    else
        std::snprintf(buffer, 12, "%d", value);
    return buffer;
}

char* ltoa(long value, char* buffer, int radix) {
    // The callers were written for a 32-bit long and give 12-byte buffers.
    return itoa(static_cast<int>(static_cast<uint32_t>(value)), buffer, radix);
}
