#pragma once

#include "ui/foundation/ZebScaffold.h"

// Where a scaffold's pixels go between its repaint and the window. The GL road uploads them into
// a texture and composites textures through render targets; the software road keeps a copy of
// them as an image and draws images into raster canvases. The scaffold's preparation, repaint
// and tree walk are the same on both roads; they call these steps where the roads differ.
//
// A "texture" is the scaffold's copy of its pixels at a place in window pixels; a "layer" is a
// target of the texture's size and place into which a translucent scaffold's subtree is
// composited, and which is then drawn with the scaffold's opacity.
class ZebScaffoldRoad
{
public:
    using Scaffold = juce::ZebSkiaComponent::Scaffold;

    virtual ~ZebScaffoldRoad() = default;

    // Physical pixels per window unit, and the editor's window-size factor.
    virtual float renderingScale() const = 0;
    virtual float zoom() const = 0;

    virtual bool hasTexture(const Scaffold& scaffold) const = 0;
    // A texture of width x height pixels in place of the previous one (released).
    virtual void makeTexture(Scaffold& scaffold, int width, int height) = 0;
    virtual void releaseTexture(Scaffold& scaffold) = 0;

    virtual bool hasLayer(const Scaffold& scaffold) const = 0;
    // A layer of the texture's size and place.
    virtual void makeLayer(Scaffold& scaffold) = 0;
    // The layer takes the texture's new size (its content is lost).
    virtual void resizeLayer(Scaffold& scaffold, int width, int height) = 0;
    virtual void releaseLayer(Scaffold& scaffold) = 0;
    // The opacity the layer is drawn with.
    virtual void setLayerAlpha(Scaffold& scaffold, float alpha) = 0;

    // Moves the texture and the layer without new content.
    virtual void place(Scaffold& scaffold, float x, float y) = 0;
    // Replaces the texture's content by the scaffold's pixels and places it (and the layer).
    virtual void upload(Scaffold& scaffold, float x, float y) = 0;

    // Draws the texture, when there is one, into the current target.
    virtual void drawTexture(const Scaffold& scaffold) = 0;
    // Makes the layer, cleared to transparent, the current target; endLayer goes back.
    virtual void beginLayer(Scaffold& scaffold) = 0;
    virtual void endLayer(Scaffold& scaffold) = 0;
    // Draws the layer's content with its opacity into the current target.
    virtual void drawLayer(const Scaffold& scaffold) = 0;
};
