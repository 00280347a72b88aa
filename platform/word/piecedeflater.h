#pragma once
// Raw deflate, as a zip entry holds it, of a part given piece by piece.

#include <QByteArray>

#include <cstdint>
#include <memory>

namespace word {

struct DeflatedPart {
    QByteArray packed;
    std::uint64_t size = 0;  // the bytes before packing
    std::uint32_t crc = 0;   // their CRC-32
};

// Deflates the pieces given to `add` on a thread of its own, so that the
// next pieces are made while the last are packed: the two costs of writing
// a long main text overlap. The pieces are handed over in batches of a few
// hundred kilobytes, a few batches at most waiting, so that the part's
// bytes never stand in memory whole.
class PieceDeflater {
public:
    // `level` as zlib counts it (1 fastest to 9 best), with the settings
    // libzip's own deflating uses.
    explicit PieceDeflater(int level);
    // Stops the packing thread, dropping whatever waits.
    ~PieceDeflater();
    PieceDeflater(const PieceDeflater&) = delete;
    PieceDeflater& operator=(const PieceDeflater&) = delete;

    void add(const QByteArray& piece);
    // Waits for the last piece to be packed and gives the whole. Throws
    // std::bad_alloc when the packed bytes found no memory.
    DeflatedPart finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace word
