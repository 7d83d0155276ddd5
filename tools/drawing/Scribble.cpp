#include "tools/drawing/Scribble.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace
{
// A small deterministic generator (xorshift) seeded from the text.
class Pen
{
public:
    explicit Pen(const std::string& text)
    {
        for (const unsigned char c : text)
            state_ = (state_ ^ c) * 16777619u;
        state_ |= 1;
    }
    // Uniform in [0, 1).
    float next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ % 10000u) / 10000.0f;
    }

private:
    std::uint32_t state_ = 2166136261u;
};

std::vector<std::string> wordsOf(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    for (const char c : text + " ")
    {
        if (c != ' ')
            word += c;
        else if (!word.empty())
            words.push_back(word), word.clear();
    }
    return words;
}
} // namespace

gfx::Path scribble(const std::string& englishText, float width, float capHeight)
{
    gfx::Path path;
    const std::vector<std::string> words = wordsOf(englishText);
    std::size_t letters = 0;
    for (const std::string& w : words)
        letters += w.size();
    if (letters == 0 || width <= 0)
        return path;
    // A space takes about the width of one letter.
    const float unit = width / static_cast<float>(letters + words.size() - 1);
    Pen pen(englishText);
    float x = 0;
    for (const std::string& word : words)
    {
        const float baseline = -capHeight * 0.1f;
        path.moveTo(x, baseline);
        for (std::size_t i = 0; i < word.size(); ++i)
        {
            // One loop per letter: up to a height between half and all of the cap height and
            // back down, leaning forwards.
            const float height = capHeight * (0.5f + 0.5f * pen.next());
            const float end = x + unit;
            path.cubicTo(x + unit * 0.9f, baseline - height * 0.2f, x + unit * 1.1f, baseline - height,
                         x + unit * 0.55f, baseline - height);
            path.cubicTo(x + unit * 0.1f, baseline - height, x + unit * 0.2f, baseline, end, baseline);
            x = end;
        }
        x += unit;
    }
    return path;
}
