/*
 * Compresses bytes in memory to gzip format and reads gzip files back, both through zlib. Errors
 * from zlib become exceptions after its state has been released.
 */
#include "tools/drawing/Gzip.h"

#include <zlib.h>

#include <stdexcept>

std::string gzipReproducibly(std::string_view bytes)
{
    z_stream stream{};
    // 15 window bits plus 16: a gzip wrapper, whose header zlib writes with time stamp 0 and
    // no name unless given one.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("gzip: deflateInit2 failed");
    // deflateBound needs the initialised stream. With a buffer of that size a single deflate call
    // with Z_FINISH can complete, so no loop is needed.
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    // The size is noted and the stream ended before the result is checked, so the failure path
    // frees zlib's memory as well.
    const std::size_t written = stream.total_out;
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        throw std::runtime_error("gzip: deflate did not finish");
    out.resize(written);
    return out;
}

std::string gunzipFile(const std::string& path)
{
    gzFile file = gzopen(path.c_str(), "rb");
    if (file == nullptr)
        throw std::runtime_error("gzip: cannot open " + path);
    std::string text;
    char buffer[65536];
    int got = 0;
    while ((got = gzread(file, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(got));
    // gzread returns 0 at the end and a negative number on an error. The file is closed before the
    // throw.
    const bool failed = got < 0;
    gzclose(file);
    if (failed)
        throw std::runtime_error("gzip: cannot read " + path);
    return text;
}
