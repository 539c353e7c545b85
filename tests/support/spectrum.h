// Spectra and envelopes of rendered sounds, to judge them by what they contain rather than by
// their samples: a radix-2 FFT of the whole clip and the level over short windows.
#pragma once

#include <cmath>
#include <complex>
#include <cstddef>
#include <utility>
#include <vector>

namespace spectrum {

/// Power per frequency bin of the samples (zero-padded to a power of two) with its bin width.
struct Power {
    std::vector<double> bins;
    double hzPerBin = 0;
    /// Sum of the power from `loHz` up to `hiHz`.
    double Between(double loHz, double hiHz) const {
        double sum = 0;
        for (size_t i = 0; i < bins.size(); ++i) {
            const double hz = static_cast<double>(i) * hzPerBin;
            if (hz >= loHz && hz < hiHz) sum += bins[i];
        }
        return sum;
    }
};

inline Power Of(const std::vector<float>& samples, int sampleRate) {
    size_t n = 1;
    while (n < samples.size()) n *= 2;
    std::vector<std::complex<double>> x(n);
    for (size_t i = 0; i < samples.size(); ++i) x[i] = samples[i];
    for (size_t i = 1, j = 0; i < n; ++i) {  // bit-reversed order
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(x[i], x[j]);
    }
    for (size_t len = 2; len <= n; len *= 2) {
        const std::complex<double> w = std::polar(1.0, -6.283185307179586 / static_cast<double>(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wk = 1;
            for (size_t k = 0; k < len / 2; ++k, wk *= w) {
                const std::complex<double> a = x[i + k], b = x[i + k + len / 2] * wk;
                x[i + k] = a + b;
                x[i + k + len / 2] = a - b;
            }
        }
    }
    Power p;
    p.hzPerBin = static_cast<double>(sampleRate) / static_cast<double>(n);
    for (size_t i = 0; i <= n / 2; ++i) p.bins.push_back(std::norm(x[i]));
    return p;
}

/// Root-mean-square level of each window of `window` samples.
inline std::vector<double> Envelope(const std::vector<float>& samples, size_t window) {
    std::vector<double> levels;
    for (size_t at = 0; at + window <= samples.size(); at += window) {
        double sum = 0;
        for (size_t i = at; i < at + window; ++i) sum += static_cast<double>(samples[i]) * samples[i];
        levels.push_back(std::sqrt(sum / static_cast<double>(window)));
    }
    return levels;
}

}  // namespace spectrum
