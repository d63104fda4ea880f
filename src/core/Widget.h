// Base of the widgets a view shows: a change counter lets a view redraw only
// what changed since it last looked, and a write may wait until somebody looks.
#pragma once

#include <cstdint>
#include <utility>

#include "core/Component.h"

class Widget : public Component {
public:
    // What writes a widget only when somebody reads it: a text rewritten with every attack, while
    // nobody may be looking (a game played without a window), is brought up to date at its next read.
    // A writer waits in one widget at a time; either may go first, and the other lets go of it.
    class Writer {
    public:
        virtual void WriteNow() = 0;
        // The widget that waits for this writer's write, if one does.
        Widget* WaitingIn() const { return waitingIn; }

    protected:
        Writer() = default;
        Writer(const Writer&) = delete;
        Writer& operator=(const Writer&) = delete;
        ~Writer();

    private:
        friend class Widget;
        Widget* waitingIn = nullptr;
    };

    ~Widget() override;

    // The change counter, once a write held back is made.
    uint64_t Version() const {
        Settle();
        return version;
    }
    // Whether the widget may read otherwise than at change counter `seen`, without making a write
    // held back: the view asks this of every widget each frame, hidden ones too.
    bool MayDifferFrom(uint64_t seen) const { return later || version != seen; }
    // Holds the next write back with `writer` until the widget is read or written otherwise; a write
    // another writer held back here, or this writer elsewhere, is made first.
    void WriteLater(Writer& writer);
    bool WritesLater(const Writer& writer) const { return later == &writer; }
    // Makes a write held back now: every read and every other write of the widget does this first.
    void Settle() const {
        if (later) {
            WriteHeldBack();
        }
    }

protected:
    Widget() { receivesUpdates = false; }
    void Changed() { ++version; }
    // Stores a new value and counts it as a change; the same value again is no change.
    template <class T>
    void Assign(T& field, T value) {
        Settle();
        if (!(field == value)) {
            field = std::move(value);
            Changed();
        }
    }

private:
    void WriteHeldBack() const;

    mutable Writer* later = nullptr;
    uint64_t version = 0;
};
