#include "core/Archive.h"

#include <boost/math/special_functions/nonfinite_num_facets.hpp>

#include <locale>

void ImbueArchiveStream(std::ios& stream)
{
    // The archive adds its own codecvt on top of the stream's locale, so these facets stay.
    std::locale withPut(std::locale::classic(), new boost::math::nonfinite_num_put<char>);
    std::locale withBoth(withPut, new boost::math::nonfinite_num_get<char>);
    stream.imbue(withBoth);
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
    return in;
}
