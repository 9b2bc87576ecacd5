#include "core/Archive.h"

#include <filesystem>
#include <locale>
#include <optional>

namespace {

// Per-stream slots: the byte limit plus one (0: none given), the bytes the sizes read so far
// claimed, the size refused and what it was the size of.
int LimitSlot()
{
    static const int slot = std::ios_base::xalloc();
    return slot;
}

int ClaimedSlot()
{
    static const int slot = std::ios_base::xalloc();
    return slot;
}

int RefusedSlot()
{
    static const int slot = std::ios_base::xalloc();
    return slot;
}

int RefusedKindSlot()
{
    static const int slot = std::ios_base::xalloc();
    return slot;
}

enum RefusedKind : long { kCount = 0, kStringLength = 1 };

// The bytes of the stream that no size read so far has claimed, or 0 when none was given. Every
// item of a text archive takes a token of its own, at least a digit and a separator, and an
// item's first token is no other item's (the items of a collection inside an item come after that
// collection's size); a string's characters are no token at all. So a collection claims two
// bytes an item and a string a byte a character, and all the claims of a file stay within it.
std::size_t BytesLeft(std::ios_base& stream, bool& limited)
{
    const long stored = stream.iword(LimitSlot());
    limited = stored > 0;
    if (!limited)
        return 0;
    const auto bytes = static_cast<std::size_t>(stored - 1);
    const auto claimed = static_cast<std::size_t>(stream.iword(ClaimedSlot()));
    return claimed < bytes ? bytes - claimed : 0;
}

// The items a collection may still claim; kMaxArchiveCount for a stream of unknown size.
std::size_t CountLimit(std::ios_base& stream)
{
    bool limited = false;
    const std::size_t bytes = BytesLeft(stream, limited);
    return limited ? bytes / 2 : kMaxArchiveCount;
}

// The characters a string may still claim; kMaxArchiveCount for a stream of unknown size.
std::size_t StringLimit(std::ios_base& stream)
{
    bool limited = false;
    const std::size_t bytes = BytesLeft(stream, limited);
    return limited ? bytes : kMaxArchiveCount;
}

// Claims `bytes` of the stream for a size read, or refuses the size when it is above `limit`: the
// caller then fails the stream before the loader allocates, and ArchiveCountFault tells why.
bool ClaimSize(std::ios_base& stream, unsigned long long read, std::size_t limit,
               unsigned long long bytes, RefusedKind kind)
{
    if (read > limit) {
        // Kept as the bits of a long; ArchiveCountFault turns it back.
        stream.iword(RefusedSlot()) = static_cast<long>(read);
        stream.iword(RefusedKindSlot()) = kind;
        stream.pword(RefusedSlot()) = &stream; // marks a refusal, even of a size of -1
        return false;
    }
    stream.iword(ClaimedSlot()) += static_cast<long>(bytes);
    return true;
}

// The save streams' number reader. The archive reads a string's length, and nothing else, as an
// unsigned long (std::size_t) right before its characters, which it allocates at once: here the
// length is held to the bytes its file has left. Collection sizes read as unsigned long long and
// 64-bit fields as long long, and so pass by.
class ArchiveNumGet final : public SaveNumGet {
protected:
    Iter do_get(Iter in, Iter end, std::ios_base& io, State& state,
                unsigned long& value) const override
    {
        in = SaveNumGet::do_get(in, end, io, state, value);
        if (!(state & std::ios_base::failbit) &&
            !ClaimSize(io, value, StringLimit(io), value, kStringLength)) {
            state |= std::ios_base::failbit;
        }
        return in;
    }
};

} // namespace

void ImbueArchiveStream(std::ios& stream)
{
    // The archive adds its own codecvt on top of the stream's locale, so these facets stay.
    std::locale withPut(std::locale::classic(), new SaveNumPut);
    std::locale withBoth(withPut, new ArchiveNumGet);
    stream.imbue(withBoth);
}

void LimitArchiveCounts(std::ios& stream, std::size_t bytes)
{
    stream.iword(LimitSlot()) = static_cast<long>(bytes) + 1;
    stream.iword(ClaimedSlot()) = 0;
}

std::istream& boost::serialization::operator>>(std::istream& stream, collection_size_type& size)
{
    unsigned long long read = 0;
    if (!(stream >> read)) {
        return stream;
    }
    if (ClaimSize(stream, read, CountLimit(stream), 2 * read, kCount)) {
        size = collection_size_type(static_cast<std::size_t>(read));
    } else {
        stream.setstate(std::ios_base::failbit);
    }
    return stream;
}

std::string ArchiveCountFault(std::ios& stream)
{
    if (stream.pword(RefusedSlot()) == nullptr) {
        return "";
    }
    const auto size = static_cast<unsigned long>(stream.iword(RefusedSlot()));
    if (stream.iword(RefusedKindSlot()) == kStringLength) {
        return "string length " + std::to_string(size) + " above the " +
               std::to_string(StringLimit(stream)) + " bytes the rest of the file could hold";
    }
    return "count " + std::to_string(size) + " above the " + std::to_string(CountLimit(stream)) +
           " items the rest of the file could hold";
}

std::ofstream OpenArchiveOut(const std::string& path)
{
    std::ofstream out;
    ImbueArchiveStream(out);
    out.open(path, std::ios::out | std::ios::trunc);
    return out;
}

ArchiveIn::ArchiveIn(std::string text)
    : std::istream(nullptr), m_bytes(std::make_unique<SaveBytes>(std::move(text)))
{
    rdbuf(m_bytes.get());
    ImbueArchiveStream(*this);
    LimitArchiveCounts(*this, static_cast<std::size_t>(m_bytes->End() - m_bytes->Next()));
    m_bytes->Attach(*this);
}

namespace {

// Far above the largest file of any game, and still a size to hold in memory.
constexpr std::uintmax_t kMaxArchiveBytes = std::uintmax_t(1) << 28;

std::optional<std::string> ReadWholeFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!file || error || size > kMaxArchiveBytes)
        return std::nullopt;
    std::string text(static_cast<std::size_t>(size), '\0');
    if (!file.read(text.data(), static_cast<std::streamsize>(text.size())))
        return std::nullopt;
    return text;
}

} // namespace

std::unique_ptr<ArchiveIn> OpenArchiveIn(const std::string& path)
{
    std::optional<std::string> text = ReadWholeFile(path);
    auto in = std::make_unique<ArchiveIn>(text ? std::move(*text) : std::string());
    if (!text)
        in->setstate(std::ios_base::failbit);
    return in;
}
