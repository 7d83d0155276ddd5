// Writes the drawing description "ZevDrawing.json.gz" (embedded, English) and the translation
// overlay "0001_i18n.gz" (the other languages) from the readable sources.
//
// Usage: zeb-drawing-generator <source folder> <output folder>

#include "tools/drawing/Document.h"
#include "tools/drawing/Gzip.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace
{
void writeFile(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: zeb-drawing-generator <source folder> <output folder>\n";
        return 2;
    }
    try
    {
        const DrawingTexts texts = splitByLanguage(buildDrawing(argv[1]));
        const std::filesystem::path out = argv[2];
        std::filesystem::create_directories(out);
        writeFile(out / "ZevDrawing.json.gz", gzipReproducibly(texts.description));
        writeFile(out / "0001_i18n.gz", gzipReproducibly(texts.overlay));
    }
    catch (const std::exception& e)
    {
        std::cerr << "zeb-drawing-generator: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
