// The page's canvas: its size on the page, the screen's pixel ratio, and the pixels drawn.
#pragma once

namespace platform {

namespace web {

/// Size of the canvas's drawing buffer in pixels.
void CanvasPixelSize(int& width, int& height);
/// Size the canvas takes on the page, in CSS pixels.
void CanvasCssSize(double& width, double& height);
/// Screen pixels per CSS pixel.
double DevicePixelRatio();
/// Gives the drawing buffer `scale` of the screen's pixels under the canvas (1 = every pixel),
/// at least one pixel each way. Only a changed size touches the canvas.
void FitCanvas(double scale);
/// CSS pixels per inch: 96 on desktop browsers, about 160 on phones and tablets, whose CSS
/// pixel is larger.
float CssPixelsPerInch();

}  // namespace web

}  // namespace platform
