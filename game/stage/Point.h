#pragma once

// A position on the 640×480 playfield, x to the right and y downwards.
struct Point {
  double x = 0.0;
  double y = 0.0;

  Point() = default;
  Point(double px, double py) : x(px), y(py) {}
};
