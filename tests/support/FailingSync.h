#pragma once

namespace varnhold::test {

// Makes the store engine's file syncs fail, as a failing disk does, for the lifetime of the
// object: a file-system layer over the real one becomes the engine's default, so every
// connection opened meanwhile goes through it. Writes and reads still reach the files.
class FailingSync {
public:
    FailingSync();
    ~FailingSync();
    FailingSync(const FailingSync&) = delete;
    FailingSync& operator=(const FailingSync&) = delete;

    // The next `count` syncs fail; a negative count makes every sync fail, 0 none.
    void FailNextSyncs(int count);
    int FailedSyncs() const;
};

}  // namespace varnhold::test
