// The background queue: notes wait in a record store of SOUND_QUEUE_SIZE slots and start, one
// after another, when the voice is free; every event poll serves it.
#include "devices/device.h"
#include "devices/sound.h"
#include "devices/sound_state.h"
#include "runtime/platform.h"
#include "runtime/recstore.h"

namespace {

struct QueueRecord {
    uint16_t freq;    // Hz, 0 a rest
    uint8_t volume;   // 0..100
    uint32_t length;  // milliseconds
};

constexpr int64_t MAX_RECORD_MS = 0xFFFFFFFFll;

int32_t next(int32_t i) { return (i + 1) % SOUND_QUEUE_SIZE; }

bool full() { return next(sound.tail) == sound.head; }

}  // namespace

int queue_create() {
    int store = recstore_create("AUDIO.VMT");
    if (store) recstore_reserve(store, SOUND_QUEUE_SIZE, sizeof(QueueRecord));
    return store;
}

void queue_close() {
    sound.head = sound.tail = 0;
    if (sound.store) recstore_close(sound.store);
    sound.store = 0;
}

bool queue_pending() { return sound.head != sound.tail; }

bool queue_put(int32_t freq, int64_t ms, int32_t volume) {
    // A full queue is not overrun: the program waits for a slot, the notes keep playing.
    if (!wait_while(full)) return false;
    QueueRecord r{static_cast<uint16_t>(freq), static_cast<uint8_t>(volume),
                  static_cast<uint32_t>(ms < MAX_RECORD_MS ? ms : MAX_RECORD_MS)};
    recstore_write(sound.store, sound.tail, &r, sizeof r);
    sound.tail = next(sound.tail);
    queue_advance(platform_ms());  // an idle voice starts the note at once
    return true;
}

void queue_advance(int64_t now) {
    while (queue_pending() && voice_end() <= now + SOUND_LEAD_MS) {
        QueueRecord r;
        recstore_read(sound.store, sound.head, &r, sizeof r);
        sound.head = next(sound.head);
        voice_begin(r.freq, r.length, r.volume);
    }
}
