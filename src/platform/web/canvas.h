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
/// Gives the drawing buffer every screen pixel under the canvas, at least one each way (the
/// render scale shrinks only the table, inside the renderer). Only a changed size touches it.
void FitCanvas();
/// Gives the drawing buffer exactly this many pixels and shows it as large as the page allows
/// at that shape, centred (a replay drawn at the screen it was played on); 0 by 0 gives the
/// canvas back to the page's own layout.
void ShowCanvasAt(int width, int height);
/// CSS pixels per inch: 96 on desktop browsers, about 160 on phones and tablets, whose CSS
/// pixel is larger.
float CssPixelsPerInch();

}  // namespace web

}  // namespace platform
