#include "platform/word/piecedeflater.h"

#include "platform/modulelibrary.h"
#include "platform/word/worderrors.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace word {

namespace {

constexpr qsizetype kBatchBytes = qsizetype(256) << 10;
constexpr size_t kWaitingBatches = 4;
constexpr qsizetype kOutputStep = qsizetype(256) << 10;

// zlib, opened the first time a part is deflated rather than named on the
// program's link line: the loader searches the libraries a program names for
// every symbol it binds at start-up, and one more library there costs every
// program's start. Qt has loaded it already, so opening it costs nothing.
constexpr char kZlib[] = "libz.so.1";

struct Zlib {
    int (*deflateInit2_)(z_streamp, int, int, int, int, int, const char*, int);
    int (*deflate)(z_streamp, int);
    int (*deflateEnd)(z_streamp);
    uLong (*crc32)(uLong, const Bytef*, uInt);
};

const Zlib& zlib()
{
    static QString why;
    static const std::optional<Zlib> library = []() -> std::optional<Zlib> {
        void* handle = OpenModule(QString::fromLatin1(kZlib), {}, why);
        if (!handle)
            return std::nullopt;
        Zlib z{};
        const auto found = [&](const char* name, auto& function) {
            return ResolveModuleFunction(handle, name, function, why);
        };
        if (!(found("deflateInit2_", z.deflateInit2_) && found("deflate", z.deflate)
              && found("deflateEnd", z.deflateEnd) && found("crc32", z.crc32)))
            return std::nullopt;
        return z;
    }();
    if (!library)
        ThrowModuleMissing(QStringLiteral("document"), QString::fromLatin1(kZlib), why,
                           WordError::CannotCreateObject);
    return *library;
}

}  // namespace

struct PieceDeflater::State {
    z_stream stream {};
    DeflatedPart part;
    qsizetype written = 0;
    uLong crc = zlib().crc32(0, nullptr, 0);

    // The batch being filled: the pieces' bytes one after another. The
    // batches' buffers go round between the two threads (filled, packed,
    // spare, filled again) rather than being freed and taken anew: a
    // part of hundreds of megabytes would otherwise have the heap's top
    // handed back to the system and faulted in again, a page at a time,
    // each time the packer caught up.
    std::string batch;

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::string> waiting;
    std::vector<std::string> spare;
    bool closed = false;
    bool stopped = false;
    std::exception_ptr failure;
    std::thread packer;

    void pack(const char* bytes, qsizetype count, int flush)
    {
        stream.next_in = reinterpret_cast<const Bytef*>(bytes);
        stream.avail_in = uInt(count);
        do {
            QByteArray& packed = part.packed;
            if (packed.size() - written < kOutputStep)
                packed.resize(std::max(written + kOutputStep, 2 * packed.size()));
            stream.next_out = reinterpret_cast<Bytef*>(packed.data() + written);
            stream.avail_out = uInt(packed.size() - written);
            zlib().deflate(&stream, flush);
            written = packed.size() - qsizetype(stream.avail_out);
        } while (stream.avail_out == 0 || stream.avail_in > 0);
    }

    // The packing thread: batches as they come, then the stream's end.
    void run()
    {
        try {
            for (;;) {
                std::string next;
                {
                    std::unique_lock lock(mutex);
                    changed.wait(lock, [&] { return !waiting.empty() || closed || stopped; });
                    if (stopped)
                        return;
                    if (waiting.empty())
                        break;
                    next = std::move(waiting.front());
                    waiting.pop_front();
                }
                changed.notify_all();
                crc = zlib().crc32(crc, reinterpret_cast<const Bytef*>(next.data()), uInt(next.size()));
                part.size += std::uint64_t(next.size());
                pack(next.data(), qsizetype(next.size()), Z_NO_FLUSH);
                next.clear();
                const std::lock_guard lock(mutex);
                spare.push_back(std::move(next));
            }
            pack(nullptr, 0, Z_FINISH);
        } catch (...) {
            const std::lock_guard lock(mutex);
            failure = std::current_exception();
            stopped = true;
        }
        changed.notify_all();
    }

    // Hands the batch over and starts the next in a spare buffer, when the
    // packer has given one back.
    void handOver()
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return waiting.size() < kWaitingBatches || stopped; });
        if (!stopped)
            waiting.push_back(std::move(batch));
        batch = std::string();
        if (!spare.empty()) {
            batch = std::move(spare.back());
            spare.pop_back();
        }
        lock.unlock();
        changed.notify_all();
    }

    void stop()
    {
        {
            const std::lock_guard lock(mutex);
            stopped = true;
        }
        changed.notify_all();
    }
};

PieceDeflater::PieceDeflater(int level) : state_(std::make_unique<State>())
{
    if (zlib().deflateInit2_(&state_->stream, level, Z_DEFLATED, -MAX_WBITS, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                             ZLIB_VERSION, int(sizeof(z_stream)))
        != Z_OK)
        throw std::bad_alloc();
    state_->packer = std::thread([state = state_.get()] { state->run(); });
}

PieceDeflater::~PieceDeflater()
{
    if (state_->packer.joinable()) {
        state_->stop();
        state_->packer.join();
    }
    zlib().deflateEnd(&state_->stream);
}

void PieceDeflater::add(const QByteArray& piece)
{
    if (piece.isEmpty())
        return;
    std::string& batch = state_->batch;
    if (batch.capacity() < size_t(kBatchBytes))
        batch.reserve(size_t(kBatchBytes));
    batch.append(piece.constData(), size_t(piece.size()));
    if (batch.size() >= size_t(kBatchBytes))
        state_->handOver();
}

DeflatedPart PieceDeflater::finish()
{
    State& s = *state_;
    if (!s.batch.empty())
        s.handOver();
    {
        const std::lock_guard lock(s.mutex);
        s.closed = true;
    }
    s.changed.notify_all();
    s.packer.join();
    if (s.failure)
        std::rethrow_exception(s.failure);
    DeflatedPart part = std::move(s.part);
    part.packed.resize(s.written);
    part.packed.squeeze();
    part.crc = std::uint32_t(s.crc);
    return part;
}

}  // namespace word
