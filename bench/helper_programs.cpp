// The helper programs against the system tools that do the same job.
//
// svgraster: one picture per run, over 20 demo form pictures, beside
// "rsvg-convert -z 4" (librsvg), both started as processes with argument
// vectors; the floor is the same rendering in this process (QSvgRenderer
// into an image saved as PNG), without a program start. Both sides must
// write PNGs of the same size. Goal: svgraster within 2x of rsvg-convert.
//
// patchtool: a patch of one 50 MB zip of 2,000 entries beside "unzip -o"
// of the same zip into another folder. Both must leave 2,000 files. Goal:
// at most 10 % more.

#include "testkit/ZipWriter.h"
#include "testkit/democontent/DemoPictures.h"

#include "services/CrossPlatformApi.h"
#include "services/Encoding.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kPictures = 20;
constexpr int kEntries = 2000;
constexpr int kEntrySize = 50 * 1000 * 1000 / kEntries;

QString programFolder() {
    // The benchmarks lie one folder over from the programs.
    return Encoding::toQString(CrossPlatformApi::getApplicationfolder()) + "/../bin";
}

// A process to its end, output discarded; false when it did not run or
// failed.
bool run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// The demo pictures in a temporary folder, written once.
struct Pictures {
    QTemporaryDir dir;
    std::vector<QString> sources;
    Pictures() {
        for (int i = 0; i < kPictures; ++i) {
            sources.push_back(dir.filePath(QString("bild%1.svg").arg(i)));
            const std::string svg = democontent::formPictureSvg(i);
            QFile file(sources.back());
            if (!file.open(QIODevice::WriteOnly) || file.write(svg.data(), static_cast<qint64>(svg.size())) < 0) sources.clear();
        }
    }
    QString target(const char* side, int i) const { return dir.filePath(QString("%1_%2.png").arg(side).arg(i)); }
};

const Pictures& pictures() {
    static const Pictures all;
    return all;
}

const QSize kExpectedSize = QSize(democontent::kFormPictureWidth, democontent::kFormPictureHeight) * 4;

struct Timing {
    double seconds = 0;
};
Timing g_svgraster, g_rsvg, g_inProcess, g_patchtool, g_unzip;

// Runs `renderOne` for one picture per iteration, in turn, and checks that
// every PNG it wrote has the size of four times the picture.
template <typename Render>
void renderPictures(benchmark::State& state, const char* side, Render renderOne, Timing& timing) {
    const Pictures& all = pictures();
    if (all.sources.empty()) {
        state.SkipWithError("the pictures could not be written");
        return;
    }
    // One untimed run first: the first start of a program reads caches
    // (fonts, libraries) that every later one finds warm.
    renderOne(all.sources.front(), all.target(side, 0));
    std::chrono::steady_clock::duration total{};
    int i = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool ok = renderOne(all.sources[static_cast<std::size_t>(i)], all.target(side, i));
        total += std::chrono::steady_clock::now() - start;
        if (!ok) {
            state.SkipWithError("a picture was not rendered");
            return;
        }
        i = (i + 1) % kPictures;
    }
    for (int p = 0; p < std::min<int>(kPictures, static_cast<int>(state.iterations())); ++p) {
        if (QImage(all.target(side, p)).size() != kExpectedSize) {
            state.SkipWithError("a PNG has the wrong size");
            return;
        }
    }
    timing.seconds = std::chrono::duration<double>(total).count() / static_cast<double>(state.iterations());
}

void BM_SvgrasterPerPicture(benchmark::State& state) {
    const QString program = programFolder() + "/svgraster";
    renderPictures(
        state, "svgraster", [&](const QString& in, const QString& out) { return run(program, {in, out}); },
        g_svgraster);
}
BENCHMARK(BM_SvgrasterPerPicture)->Unit(benchmark::kMillisecond)->Iterations(3 * kPictures);

void BM_RsvgConvertPerPicture(benchmark::State& state) {
    const QString program = QStandardPaths::findExecutable("rsvg-convert");
    if (program.isEmpty()) {
        state.SkipWithError("rsvg-convert is not installed (librsvg2-bin)");
        return;
    }
    renderPictures(
        state, "rsvg",
        [&](const QString& in, const QString& out) { return run(program, {"-z", "4", "-o", out, in}); }, g_rsvg);
}
BENCHMARK(BM_RsvgConvertPerPicture)->Unit(benchmark::kMillisecond)->Iterations(3 * kPictures);

// The floor: the rendering without a program start.
void BM_InProcessRendererFloor(benchmark::State& state) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench_helper_programs";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
    renderPictures(
        state, "floor",
        [](const QString& in, const QString& out) {
            QSvgRenderer renderer(in);
            QImage image(renderer.defaultSize() * 4, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            renderer.render(&painter);
            painter.end();
            return image.save(out, "PNG");
        },
        g_inProcess);
}
BENCHMARK(BM_InProcessRendererFloor)->Unit(benchmark::kMillisecond)->Iterations(3 * kPictures);

// An installation with patchtool in "bin" and a patch of one big zip.
struct Installation {
    QTemporaryDir dir;
    QString root = dir.filePath("install");
    QString zip = dir.filePath("install/patch/gross.zip");
    QString patch = dir.filePath("install/patch/patch.ini");
    QString program = dir.filePath("install/bin/patchtool");
    QString unzipRoot = dir.filePath("unzip");
    bool ready = false;
    Installation() {
        QDir().mkpath(root + "/bin");
        QDir().mkpath(root + "/patch");
        std::vector<testkit::ZipEntry> entries;
        std::mt19937 random(2038);
        std::string content(kEntrySize, '\0');
        for (int i = 0; i < kEntries; ++i) {
            for (char& c : content) c = static_cast<char>(random());
            entries.push_back({"Resources/teil" + std::to_string(i / 100) + "/datei" + std::to_string(i) + ".bin", content});
        }
        QFile ini(patch);
        ready = testkit::writeZip(zip.toStdString(), entries) && QFile::copy(programFolder() + "/patchtool", program) &&
                ini.open(QIODevice::WriteOnly) && ini.write("[Components]\nteil=1\n[teil]\nType=zip\nFile=gross.zip\n") > 0;
        // The archive on disk before anything is timed, not written back
        // while the first side runs.
        ::sync();
    }
};

const Installation& installation() {
    static const Installation one;
    return one;
}

int filesBelow(const QString& folder) {
    int count = 0;
    for (QDirIterator it(folder + "/Resources", QDir::Files, QDirIterator::Subdirectories); it.hasNext(); it.next()) ++count;
    return count;
}

template <typename Apply>
void applyBigZip(benchmark::State& state, const QString& unpackedInto, Apply apply, Timing& timing) {
    const Installation& install = installation();
    if (!install.ready) {
        state.SkipWithError("the installation could not be prepared");
        return;
    }
    // Untimed, so that both sides overwrite what an earlier run unpacked.
    apply(install);
    std::chrono::steady_clock::duration total{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool ok = apply(install);
        total += std::chrono::steady_clock::now() - start;
        if (!ok) {
            state.SkipWithError("the zip was not applied");
            return;
        }
    }
    if (filesBelow(unpackedInto) != kEntries) state.SkipWithError("not every entry was unpacked");
    timing.seconds = std::chrono::duration<double>(total).count() / static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kEntries * kEntrySize);
}

void BM_PatchtoolBigZip(benchmark::State& state) {
    applyBigZip(
        state, installation().root,
        [](const Installation& install) { return run(install.program, {"-patch", "-s", install.patch}); }, g_patchtool);
}
BENCHMARK(BM_PatchtoolBigZip)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_UnzipBigZip(benchmark::State& state) {
    applyBigZip(
        state, installation().unzipRoot,
        [](const Installation& install) { return run("unzip", {"-o", install.zip, "-d", install.unzipRoot}); }, g_unzip);
}
BENCHMARK(BM_UnzipBigZip)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_Ratios(benchmark::State& state) {
    for (auto _ : state) {
    }
    if (g_rsvg.seconds > 0) state.counters["svgraster_over_rsvg"] = g_svgraster.seconds / g_rsvg.seconds;
    if (g_inProcess.seconds > 0) state.counters["svgraster_over_floor"] = g_svgraster.seconds / g_inProcess.seconds;
    if (g_unzip.seconds > 0) state.counters["patchtool_over_unzip"] = g_patchtool.seconds / g_unzip.seconds;
}
BENCHMARK(BM_Ratios)->Iterations(1);

}  // namespace
