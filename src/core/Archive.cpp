/*
 * Loading starts in OpenArchiveIn, which reads the whole file into memory and wraps it in an
 * ArchiveIn; SaveIn then takes numbers and strings straight from those bytes. Each collection size
 * and string length is first claimed against the bytes no earlier claim took, so an impossible one
 * stops the load before memory is set aside for it. Failed reads and refused claims in SaveIn end
 * in Refuse.
 */
#include "core/Archive.h"

#include <boost/archive/impl/archive_serializer_map.ipp>
#include <boost/archive/impl/basic_text_iarchive.ipp>

#include <filesystem>
#include <locale>
#include <optional>

// The library's text archive parts that SaveIn is made of, built here for it as the library
// builds them for its own archive.
template class boost::archive::detail::archive_serializer_map<SaveIn>;
template class boost::archive::basic_text_iarchive<SaveIn>;

void ImbueArchiveStream(std::ios& stream)
{
    // The archive adds its own codecvt on top of the stream's locale, so this facet stays.
    stream.imbue(std::locale(std::locale::classic(), new SaveNumPut));
}

ArchiveIn::ArchiveIn(std::string text)
    : std::istream(nullptr), m_bytes(std::make_unique<SaveBytes>(std::move(text)))
{
    // The stream base is built before m_bytes exists, so it starts with a null buffer and its bad
    // bit set; setting the buffer here also clears that state.
    rdbuf(m_bytes.get());
    m_size = static_cast<std::size_t>(m_bytes->End() - m_bytes->Next());
}

bool ArchiveIn::ClaimCount(unsigned long long count)
{
    // With 100 bytes unclaimed, 50 items pass and claim all of them, while 51 are refused.
    // Doubling a huge count may wrap, but Claim uses the product only after the count has passed
    // the limit.
    return Claim(count, BytesLeft() / 2, 2 * count, false);
}

bool ArchiveIn::ClaimStringLength(unsigned long long length)
{
    return Claim(length, BytesLeft(), length, true);
}

bool ArchiveIn::Claim(unsigned long long size, unsigned long long limit, unsigned long long bytes,
                      bool stringLength)
{
    if (size > limit) {
        // A refusal leaves m_claimed as it was, so CountFault, asked afterwards, works out the
        // same limit that the size failed against.
        m_refused = Refusal{size, stringLength};
        return false;
    }
    // Both callers pass a limit that keeps these bytes within BytesLeft, so m_claimed cannot pass
    // m_size.
    m_claimed += static_cast<std::size_t>(bytes);
    if (m_claimEnds != nullptr) {
        m_claimEnds->push_back(m_bytes->Offset());
    }
    return true;
}

std::string ArchiveIn::CountFault() const
{
    if (!m_refused) {
        return "";
    }
    const std::string size = std::to_string(m_refused->size);
    if (m_refused->stringLength) {
        return "string length " + size + " above the " + std::to_string(BytesLeft()) +
               " bytes the rest of the file could hold";
    }
    return "count " + size + " above the " + std::to_string(BytesLeft() / 2) +
           " items the rest of the file could hold";
}

SaveIn::SaveIn(ArchiveIn& in, unsigned int flags)
    : basic_text_iprimitive<std::istream>(in, (flags & boost::archive::no_codecvt) != 0),
      basic_text_iarchive<SaveIn>(flags), m_in(in)
{
    if ((flags & boost::archive::no_header) == 0) {
        // Reads the archive's header through the load functions, which use m_in, so it has to wait
        // until m_in is bound.
        init();
    }
}

void SaveIn::load(boost::serialization::collection_size_type& size)
{
    unsigned long long count = 0;
    LoadNumber(count);
    if (!m_in.ClaimCount(count)) {
        Refuse();
    }
    size = boost::serialization::collection_size_type(static_cast<std::size_t>(count));
}

void SaveIn::load(std::string& text)
{
    std::size_t length = 0;
    LoadNumber(length);
    if (!m_in.ClaimStringLength(length)) {
        Refuse();
    }
    // One separating character, then the characters themselves.
    SaveBytes& bytes = m_in.Bytes();
    const char* next = bytes.Next();
    // The claim counts unclaimed bytes, not those after the reading position, so the real
    // remainder is tested too. A length of 5 needs six bytes with the separator. The end test
    // comes first because 0 - 1 would wrap to a huge unsigned value.
    if (next == bytes.End() || static_cast<std::size_t>(bytes.End() - next) - 1 < length) {
        Refuse();
    }
    text.assign(next + 1, length);
    bytes.SkipTo(next + 1 + length);
}

void SaveIn::Refuse()
{
    // The failed state stays on the stream for whoever holds it after the exception has ended the
    // load.
    m_in.setstate(std::ios_base::failbit);
    throw boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error);
}

std::ofstream OpenArchiveOut(const std::string& path)
{
    std::ofstream out;
    ImbueArchiveStream(out);
    out.open(path, std::ios::out | std::ios::trunc);
    return out;
}

namespace {

// Far above the largest file of any game, and still a size to hold in memory.
constexpr std::uintmax_t kMaxArchiveBytes = std::uintmax_t(1) << 28;

std::optional<std::string> ReadWholeFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // The size is checked before the string is allocated, so an oversized file costs no memory.
    if (!file || error || size > kMaxArchiveBytes)
        return std::nullopt;
    std::string text(static_cast<std::size_t>(size), '\0');
    // Fewer bytes than the size promised count as a failure. An empty file passes, since reading
    // no bytes succeeds.
    if (!file.read(text.data(), static_cast<std::streamsize>(text.size())))
        return std::nullopt;
    return text;
}

} // namespace

std::unique_ptr<ArchiveIn> OpenArchiveIn(const std::string& path)
{
    std::optional<std::string> text = ReadWholeFile(path);
    auto in = std::make_unique<ArchiveIn>(text ? std::move(*text) : std::string());
    // The caller gets a stream, never null; the fail bit tells an unreadable file from an empty
    // one.
    if (!text)
        in->setstate(std::ios_base::failbit);
    return in;
}
