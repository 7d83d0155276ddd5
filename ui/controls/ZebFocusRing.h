#pragma once

#include "product/CanvasTypes.h"

#include <array>
#include <memory>
#include <mutex>

namespace juce
{
// The keyboard-focus ring of one drawn control: a record that the control shares with the
// window's focus-ring overlay, which draws the ring around the focused control.
class ZebFocusRing
{
public:
    enum Shape : int
    {
        roundedRectangle = 0,
        straightLine = 1,
        bracketOpenLeft = 2,
        twoHorizontalLines = 3,
    };

    struct Data
    {
        int id = -1;                                  // the control's parameter index
        std::array<float, 4> colour{};                // r, g, b, a; the control rewrites it every frame
        std::array<float, 2> dashLengths{4.0f, 3.0f}; // on, off
        float outset = 3.0f;                          // how far the ring lies outside its rectangle
        bool ownRectangle = false;                    // the control placed the ring rectangle below
        float x = 0.0f, y = 0.0f;                     // in the control's coordinates
        float cornerRadius = 0.0f;
        float width = 0.0f, height = 0.0f;
        float strokeWidth = 2.0f;
        int shape = roundedRectangle;
        // scale x, skew x, translate x, skew y, scale y, translate y; applied before drawing
        std::array<float, 6> transform{1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f};

        friend bool operator==(const Data&, const Data&) = default;
    };

    explicit ZebFocusRing(int id) : focusRingData(std::make_shared<Data>(Data{id})) {}

    // Held while the message thread rewrites a shown record in a frame update and while the
    // OpenGL thread copies the focused one, so that no frame draws a ring half old, half new.
    static std::mutex& recordLock()
    {
        static std::mutex lock;
        return lock;
    }
    virtual ~ZebFocusRing() = default;

    // Places the ring on a rectangle of the control with the given corner radius.
    void placeFocusRing(const CanvasRect& rect, float cornerRadius)
    {
        Data& ring = *focusRingData;
        ring.x = rect.x;
        ring.y = rect.y;
        ring.width = rect.width;
        ring.height = rect.height;
        ring.cornerRadius = cornerRadius;
        ring.ownRectangle = true;
    }

    // The ring colour: the channels as the painters draw them (8 bits), opaque.
    void setFocusRingColour(const ColourRGB& colour)
    {
        const ColourBytes bytes = colourBytes(colour);
        focusRingData->colour = {bytes.red / 255.0f, bytes.green / 255.0f, bytes.blue / 255.0f, 1.0f};
    }

    const std::shared_ptr<Data> focusRingData;
};
} // namespace juce
