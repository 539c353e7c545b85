#include "flow/sound/music_stream.h"

#include "flow/sound/music_score.h"

namespace sound {

namespace {

/// A fixed noise seed per tone: the drums sound alike in every section, and only what the
/// score changes tells two sections apart.
uint32_t SeedOf(size_t tone) {
    return static_cast<uint32_t>(tone) * 2654435761u + 7u;
}

}  // namespace

void MusicStream::Start(platform::audio::Mixer& mixer) {
    mixer_ = &mixer;
    tones_.reserve(kMostTones);
    Prepare(0);
}

void MusicStream::Prepare(int section) {
    target_ = section % 2;
    section_ = section;
    clips_[static_cast<size_t>(target_)].samples.assign(MusicSectionSamples(), 0.0f);
    MusicSection(section, tones_);
    nextTone_ = 0;
    queued_ = false;
}

void MusicStream::Update(size_t budget) {
    if (!mixer_) return;
    if (queued_) {
        // Once the mixer has moved on to the queued section, the buffer before it is free.
        if (!mixer_->MusicQueued()) Prepare(section_ + 1);
        return;
    }
    platform::audio::Clip& clip = clips_[static_cast<size_t>(target_)];
    size_t spent = 0;
    while (nextTone_ < tones_.size() && spent < budget) {
        spent += platform::audio::AddTone(clip.samples, tones_[nextTone_], SeedOf(nextTone_));
        ++nextTone_;
    }
    if (nextTone_ < tones_.size()) return;
    if (section_ > 0) {
        queued_ = mixer_->QueueMusic(&clip);
    } else {  // the first section starts the music
        mixer_->SetMusic(&clip);
        Prepare(1);
    }
}

}  // namespace sound
