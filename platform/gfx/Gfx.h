#pragma once

// The window's drawing layer: raster surfaces, a canvas with a transform and clip stack and
// layers, paths and their measurement, path effects, gradients, blurs and images, on Cairo
// image surfaces. None of the backend shows through these headers.
//
// The window's code is written against Skia's names; each maps one to one onto ours:
//
// | Skia                                   | here                                      |
// |----------------------------------------|-------------------------------------------|
// | SkSurface (MakeRasterDirect)           | Surface (MakeRasterDirect, MakeRaster)    |
// | SkCanvas                               | Canvas                                    |
// | SkPaint                                | Paint                                     |
// | SkPath, SkRRect, SkRect, SkPoint       | Path, RRect, Rect, Point                  |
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
// | sk_sp<T>                               | std::shared_ptr<const T>                  |
//
// Pixels are premultiplied 0xAARRGGBB words in native byte order everywhere. Each thread
// paints on its own surface and canvas; paths, paints, effects, shaders and images are
// immutable once shared.

#include "platform/gfx/Canvas.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/MaskFilter.h"
#include "platform/gfx/Matrix.h"
#include "platform/gfx/Paint.h"
#include "platform/gfx/Path.h"
#include "platform/gfx/PathEffect.h"
#include "platform/gfx/PathMeasure.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/Surface.h"
