#include "platform/word/piecedeflater.h"

#include "platform/modulelibrary.h"
#include "platform/word/worderrors.h"

#include <QList>

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <new>
#include <optional>
#include <thread>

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

    QList<QByteArray> batch;
    qsizetype batchBytes = 0;

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<QList<QByteArray>> waiting;
    bool closed = false;
    bool stopped = false;
    std::exception_ptr failure;
    std::thread packer;

    void pack(const QByteArray& piece, int flush)
    {
        stream.next_in = reinterpret_cast<const Bytef*>(piece.constData());
        stream.avail_in = uInt(piece.size());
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
                QList<QByteArray> next;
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
                for (const QByteArray& piece : std::as_const(next)) {
                    crc = zlib().crc32(crc, reinterpret_cast<const Bytef*>(piece.constData()), uInt(piece.size()));
                    part.size += std::uint64_t(piece.size());
                    pack(piece, Z_NO_FLUSH);
                }
            }
            pack(QByteArray(), Z_FINISH);
        } catch (...) {
            const std::lock_guard lock(mutex);
            failure = std::current_exception();
            stopped = true;
        }
        changed.notify_all();
    }

    void handOver()
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return waiting.size() < kWaitingBatches || stopped; });
        if (!stopped)
            waiting.push_back(std::move(batch));
        lock.unlock();
        changed.notify_all();
        batch = QList<QByteArray>();
        batchBytes = 0;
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
    state_->batch.append(piece);
    state_->batchBytes += piece.size();
    if (state_->batchBytes >= kBatchBytes)
        state_->handOver();
}

DeflatedPart PieceDeflater::finish()
{
    State& s = *state_;
    if (!s.batch.isEmpty())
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
