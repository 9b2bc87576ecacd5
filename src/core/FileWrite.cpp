#include "core/FileWrite.h"

#include "core/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string Failure(const std::string& what, const std::string& path, int error)
{
    return what + " " + path + ": " + std::strerror(error);
}

// Every byte, through writes that may each take only part of it.
std::string WriteAll(int fd, const std::string& text, const std::string& path,
                     const FileCalls& calls)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = calls.write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return Failure("cannot write", path, n < 0 ? errno : ENOSPC);
        done += static_cast<std::size_t>(n);
    }
    return "";
}

std::string WriteTemporary(const std::string& temp, const std::string& text, const FileCalls& calls)
{
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return Failure("cannot create", temp, errno);
    std::string failure = WriteAll(fd, text, temp, calls);
    if (failure.empty() && calls.fsync(fd) != 0)
        failure = Failure("cannot flush", temp, errno);
    // A full disk may show only at the close, when the last pages go out.
    if (calls.close(fd) != 0 && failure.empty())
        failure = Failure("cannot close", temp, errno);
    return failure;
}

} // namespace

const FileCalls& SystemFileCalls()
{
    static const FileCalls calls{::write, ::fsync, ::close};
    return calls;
}

void SyncPath(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw std::system_error(errno, std::generic_category(), "cannot open " + path);
    const int result = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (result != 0)
        throw std::system_error(error, std::generic_category(), "cannot flush " + path);
}

std::string ReplaceFileWhole(const std::string& path, const std::string& text,
                             const FileCalls& calls)
{
    const std::string temp = path + ".new";
    std::string failure = WriteTemporary(temp, text, calls);
    std::error_code ec;
    if (failure.empty()) {
        fs::rename(temp, path, ec);
        if (ec)
            failure = "cannot rename " + temp + ": " + ec.message();
    }
    if (!failure.empty()) {
        fs::remove(temp, ec);
        return failure;
    }
    // The rename is on the disk only once the folder is. The new file is in place either way,
    // so this is no failure of the write.
    try {
        const fs::path folder = fs::path(path).parent_path();
        SyncPath(folder.empty() ? "." : folder.string());
    } catch (const std::system_error& e) {
        Log("WARNING: Folder not flushed after a rename", std::string(e.what()));
    }
    return "";
}
