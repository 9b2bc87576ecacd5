#include "core/Archive.h"

#include <filesystem>
#include <locale>
#include <optional>

namespace {

// Per-stream slots: the byte limit plus one (0: none given), the items the sizes read so far
// claimed, and the size refused.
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

// The items the stream may still hold. Every item of a text archive takes a token of its own,
// at least a digit and a separator, and an item's first token is no other item's (the items of
// a collection inside an item come after that collection's size), so all the sizes of a file
// together stay within half its bytes.
std::size_t CountLimit(std::ios_base& stream)
{
    const long stored = stream.iword(LimitSlot());
    if (stored <= 0)
        return kMaxArchiveCount;
    const auto items = static_cast<std::size_t>(stored - 1) / 2;
    const auto claimed = static_cast<std::size_t>(stream.iword(ClaimedSlot()));
    return claimed < items ? items - claimed : 0;
}

} // namespace

void ImbueArchiveStream(std::ios& stream)
{
    // The archive adds its own codecvt on top of the stream's locale, so these facets stay.
    std::locale withPut(std::locale::classic(), new SaveNumPut);
    std::locale withBoth(withPut, new SaveNumGet);
    stream.imbue(withBoth);
}

void LimitArchiveCounts(std::ios& stream, std::size_t bytes)
{
    stream.iword(LimitSlot()) = static_cast<long>(bytes) + 1;
    stream.iword(ClaimedSlot()) = 0;
}

std::istream& boost::serialization::operator>>(std::istream& stream, collection_size_type& size)
{
    std::size_t read = 0;
    if (!(stream >> read)) {
        return stream;
    }
    if (read > CountLimit(stream)) {
        // Kept as the bits of a long; ArchiveCountFault turns it back.
        stream.iword(RefusedSlot()) = static_cast<long>(read);
        stream.pword(RefusedSlot()) = &stream; // marks a refusal, even of a size of -1
        stream.setstate(std::ios_base::failbit);
        return stream;
    }
    stream.iword(ClaimedSlot()) += static_cast<long>(read);
    size = collection_size_type(read);
    return stream;
}

std::string ArchiveCountFault(std::ios& stream)
{
    if (stream.pword(RefusedSlot()) == nullptr) {
        return "";
    }
    const auto count = static_cast<unsigned long>(stream.iword(RefusedSlot()));
    return "count " + std::to_string(count) + " above the " + std::to_string(CountLimit(stream)) +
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
