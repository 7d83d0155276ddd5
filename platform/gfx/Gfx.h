#pragma once

// The window's drawing layer: raster surfaces, a canvas with a transform and clip stack and
// layers, paths and their measurement, path effects, gradients, blurs and images, on Cairo
// image surfaces; and text: typefaces with their variation axes, fonts, shaped lines (HarfBuzz,
// bidi by FriBidi, fallback fonts from fontconfig) and paragraphs, drawn through Cairo's
// FreeType faces. None of the backends shows through these headers.
//
// The window's code is written against Skia's names; each maps one to one onto ours:
//
// | Skia                                   | here                                      |
// |----------------------------------------|-------------------------------------------|
// | SkSurface (MakeRasterDirect)           | Surface (MakeRasterDirect, MakeRaster)    |
// | SkCanvas                               | Canvas                                    |
// | SkPaint                                | Paint                                     |
// | SkPath, SkRRect, SkRect, SkPoint,      | Path, RRect, Rect, Point, Size            |
// |   SkSize                               |                                           |
// | SkMatrix                               | Matrix                                    |
// | SkColor                                | Color                                     |
// | SkPathMeasure                          | PathMeasure                               |
// | SkDashPathEffect                       | PathEffect::Dash                          |
// | SkDiscretePathEffect                   | PathEffect::Discrete                      |
// | SkCornerPathEffect                     | PathEffect::Corner                        |
// | SkGradientShader::MakeLinear           | Shader::LinearGradient                    |
// | SkMaskFilter::MakeBlur                 | MaskFilter::Blur                          |
// | SkBlurMask::ConvertRadiusToSigma       | RadiusToSigma                             |
// | SkImageFilters::DropShadow on a layer  | Canvas::saveLayerDropShadow               |
// | SkImage, SkBitmap                      | Image, Bitmap                             |
// | SkSamplingOptions                      | Sampling                                  |
// | SkTypeface (MakeFromFile, MakeFromData,| Typeface (MakeFromFile, MakeFromData,     |
// |   MakeDefault, makeClone)              |   MakeDefault, makeClone)                 |
// | SkFontArguments::VariationPosition::   | VariationCoordinate                       |
// |   Coordinate                           |                                           |
// | SkFontStyle                            | FontStyle                                 |
// | SkFont, SkFontMetrics                  | Font, FontMetrics                         |
// | SkShaper::shape (BiDi, script, font    | shape handing runs to a RunHandler        |
// |   fallback runs) with a RunHandler     |   (beginLine ... commitLine, Skia's order)|
// | SkTextBlobBuilder (allocRunTextPos,    | TextBlobBuilder (allocRunTextPos, make),  |
// |   make), SkTextBlob                    |   TextBlob; shapeLine: a line into a blob |
// | SkShaper::Feature                      | FontFeature                               |
// | SkCanvas::drawTextBlob, drawSimpleText | Canvas::drawTextBlob, drawSimpleText      |
// | textlayout::FontCollection with a      | FontCollection (registerTypeface,         |
// |   TypefaceFontProvider                 |   matchFamily)                            |
// | textlayout::ParagraphStyle, TextStyle, | ParagraphStyle, TextStyle,                |
// |   ParagraphBuilder, Paragraph, TextBox | ParagraphBuilder, Paragraph, TextBox      |
// | getRectsForRange (tight, tight)        | Paragraph::getRectsForRange               |
// | sk_sp<T>                               | std::shared_ptr<const T>                  |
//
// Pixels are premultiplied 0xAARRGGBB words in native byte order everywhere. Each thread
// paints on its own surface and canvas; paths, paints, effects, shaders, images, typefaces,
// fonts and text blobs are immutable once shared. Text is shaped on one thread and drawn on
// others: typefaces measure, shape and give outlines through HarfBuzz alone, and each typeface
// draws through a FreeType face of its own, made on its first drawing under a lock.

#include "platform/gfx/Canvas.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/FontCollection.h"
#include "platform/gfx/FontFiles.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/MaskFilter.h"
#include "platform/gfx/Matrix.h"
#include "platform/gfx/Paint.h"
#include "platform/gfx/Paragraph.h"
#include "platform/gfx/ParagraphBuilder.h"
#include "platform/gfx/Path.h"
#include "platform/gfx/PathEffect.h"
#include "platform/gfx/PathMeasure.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/Shaper.h"
#include "platform/gfx/Surface.h"
#include "platform/gfx/TextBlob.h"
#include "platform/gfx/TextBlobBuilder.h"
#include "platform/gfx/Typeface.h"
