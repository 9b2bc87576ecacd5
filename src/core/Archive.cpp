#include "core/Archive.h"

#include <boost/math/special_functions/nonfinite_num_facets.hpp>

#include <filesystem>
#include <locale>
#include <type_traits>

namespace {

// Every count of the text archives goes through the unsigned long reader below.
static_assert(std::is_same_v<std::size_t, unsigned long>, "archive counts are read as size_t");

// Per-stream slots: the byte limit plus one (0: none given), and the count refused.
int LimitSlot()
{
    static const int slot = std::ios_base::xalloc();
    return slot;
}

int RefusedSlot()
{
    static const int slot = std::ios_base::xalloc();
    return slot;
}

std::size_t CountLimit(std::ios_base& stream)
{
    const long stored = stream.iword(LimitSlot());
    return stored > 0 ? static_cast<std::size_t>(stored - 1) : kMaxArchiveCount;
}

// Reads NaN and infinity as the writer below puts them, and refuses every count above the
// stream's limit before the loader can allocate for it.
class ArchiveNumGet : public boost::math::nonfinite_num_get<char> {
protected:
    iter_type do_get(iter_type it, iter_type end, std::ios_base& stream,
                     std::ios_base::iostate& state, unsigned long& value) const override
    {
        it = std::num_get<char>::do_get(it, end, stream, state, value);
        if ((state & std::ios_base::failbit) == 0 && value > CountLimit(stream)) {
            // Kept as the bits of a long; ArchiveCountFault turns it back.
            stream.iword(RefusedSlot()) = static_cast<long>(value);
            stream.pword(RefusedSlot()) = &stream; // marks a refusal, even of a count of -1
            state |= std::ios_base::failbit;
        }
        return it;
    }
};

} // namespace

void ImbueArchiveStream(std::ios& stream)
{
    // The archive adds its own codecvt on top of the stream's locale, so these facets stay.
    std::locale withPut(std::locale::classic(), new boost::math::nonfinite_num_put<char>);
    std::locale withBoth(withPut, new ArchiveNumGet);
    stream.imbue(withBoth);
}

void LimitArchiveCounts(std::ios& stream, std::size_t bytes)
{
    stream.iword(LimitSlot()) = static_cast<long>(bytes) + 1;
}

std::string ArchiveCountFault(std::ios& stream)
{
    if (stream.pword(RefusedSlot()) == nullptr) {
        return "";
    }
    const auto count = static_cast<unsigned long>(stream.iword(RefusedSlot()));
    return "count " + std::to_string(count) + " above the " + std::to_string(CountLimit(stream)) +
           " bytes of the file";
}

std::ofstream OpenArchiveOut(const std::string& path)
{
    std::ofstream out;
    ImbueArchiveStream(out);
    out.open(path, std::ios::out | std::ios::trunc);
    return out;
}

std::ifstream OpenArchiveIn(const std::string& path)
{
    std::ifstream in;
    ImbueArchiveStream(in);
    in.open(path);
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(path, error);
    LimitArchiveCounts(in, error ? 0 : static_cast<std::size_t>(bytes));
    return in;
}
