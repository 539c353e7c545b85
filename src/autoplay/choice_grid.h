#pragma once
// The kick planner's tables, indexed as it thinks of them: by aim column and release frame.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace autoplay {

/// How many choices a plan weighs: one column per pointer travel, one row per release frame.
struct GridShape {
    int columns = 1;
    int frames = 1;

    /// The nearest column to `column` (aims past either end stand for the end one).
    int Clamp(int column) const { return std::clamp(column, 0, columns - 1); }
};

/// One value per column or per frame, kept in a buffer the caller owns (so it keeps its room).
template <class T>
class Line {
public:
    Line(std::vector<T>& cells, int size, T fill) : cells_(cells) {
        cells_.assign(static_cast<size_t>(size), fill);
    }
    T& operator[](int i) { return cells_[static_cast<size_t>(i)]; }
    const T& operator[](int i) const { return cells_[static_cast<size_t>(i)]; }
    std::vector<T>& Cells() { return cells_; }

private:
    std::vector<T>& cells_;
};

/// A value for every choice, a column's releases side by side, in a buffer the caller owns.
class Grid {
public:
    Grid(std::vector<float>& cells, GridShape shape) : cells_(cells), shape_(shape) {
        cells_.assign(static_cast<size_t>(shape.columns) * static_cast<size_t>(shape.frames), 0.0f);
    }
    /// Where choice (column, frame) sits; a smaller index is an earlier choice in scan order.
    int Index(int column, int frame) const { return column * shape_.frames + frame; }
    float& operator()(int column, int frame) { return cells_[static_cast<size_t>(Index(column, frame))]; }
    float operator()(int column, int frame) const {
        return cells_[static_cast<size_t>(Index(column, frame))];
    }
    /// The column's releases, frames long.
    float* Column(int column) { return cells_.data() + Index(column, 0); }
    const float* Column(int column) const { return cells_.data() + Index(column, 0); }
    float Most(int column) const {
        const float* c = Column(column);
        return *std::max_element(c, c + shape_.frames);
    }

private:
    std::vector<float>& cells_;
    GridShape shape_;
};

/// Weights of a spread centred on zero, read at offsets -Half()..Half().
class Spread {
public:
    explicit Spread(const std::vector<float>& weights)
        : weights_(weights), half_(static_cast<int>(weights.size() / 2)) {}
    int Half() const { return half_; }
    float operator[](int offset) const { return weights_[static_cast<size_t>(offset + half_)]; }

private:
    const std::vector<float>& weights_;
    int half_;
};

}  // namespace autoplay
