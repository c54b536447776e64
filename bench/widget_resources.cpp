// The widget library's resources are asked for on every paint: a picture
// by name from PixmapManager and a named colour from JVXColors. A hot
// picture must stay within twice a plain QHash lookup of the pixmap, a
// named colour within three times an unordered_map from name to QColor, and
// the first load of a picture within 1.2 times QPixmap::load of its file.
// Each pair checks that both sides answered the same pictures and colours.

#include "app/Core/ColorManager.h"
#include "app/QtExtensions/JVXColors.h"
#include "app/QtExtensions/PixmapManager.h"
#include "base/ApplicationInfo.h"
#include "testkit/TempDir.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kPictures = 300;

void guiApplication() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench_widget_resources";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
}

// 300 small pictures of different sizes and content in "media/", and the
// colour definitions of every named getter, in one application folder.
class Installation {
public:
    Installation() {
        guiApplication();
        for (int i = 0; i < kPictures; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "bild%03d", i);
            m_names.emplace_back(name);
            const int side = 16 + i % 17;
            QImage image(side, side, QImage::Format_ARGB32);
            image.fill(QColor::fromHsv(i % 360, 200, 220, 128 + i % 128));
            QPainter(&image).drawLine(0, i % side, side - 1, side - 1 - i % side);
            if (!QDir().mkpath(QString::fromStdString(m_folder.path() + "/media")) ||
                !image.save(QString::fromStdString(m_folder.path() + "/media/" + name + ".png"), "PNG"))
                std::abort();
        }
        std::string colors = "[ApplicationColors]\n";
        for (size_t i = 0; i < colorNames().size(); ++i)
            colors += std::string(colorNames()[i]) + "=" + std::to_string(i) + "," + std::to_string(2 * i) + "," +
                      std::to_string(3 * i) + "\n";
        m_folder.write("ColorDefs.ini", colors);
        cApplicationInfo::theInstance().setAppDir(m_folder.path());
        ColorManager::theInstance()->init(JVXColors::sectColors, false);
        ColorManager::theInstance()->clearColorCache();
    }

    std::string appDir() const { return m_folder.path() + "/"; }
    const std::vector<std::string>& names() const { return m_names; }
    QString file(int i) const { return QString::fromStdString(m_folder.path() + "/media/" + m_names[i] + ".png"); }

    static const std::array<const char*, 43>& colorNames() {
        static const std::array<const char*, 43> names = {
            JVXColors::DefaultBkg, JVXColors::DefaultControlBkg, JVXColors::ButtonBkg, JVXColors::TarbitBkg,
            JVXColors::ThemenfilterBkg, JVXColors::AssistBkg, JVXColors::SplitterFrame, JVXColors::SplitterTitleHigh,
            JVXColors::TitleText, JVXColors::NavHighlightHigh, JVXColors::DlgHighlightHigh, JVXColors::MenuHighlight,
            JVXColors::ReadonlyText, JVXColors::ReadonlyBackground, JVXColors::DisabledBackground,
            JVXColors::DisabledWindowText, JVXColors::ErrorBkg, JVXColors::WarningBkg, JVXColors::TableBkg,
            JVXColors::Link, JVXColors::LinkVisited, JVXColors::DatePickerBkg, JVXColors::DatePickerFg,
            JVXColors::DatePickerWeekdaysBkg, JVXColors::DatePickerWeekendBkg, JVXColors::DatePickerSelection,
            JVXColors::DatePickerOtherMonthBkg, JVXColors::DatePickerOtherMonthFg, JVXColors::HelpViewerBkg,
            JVXColors::HighlightNavTree, JVXColors::HighlightDocListTree, JVXColors::SearchButtonLightBkg,
            JVXColors::SearchButtonDarkBkg, JVXColors::InfoBoxTitleTop, JVXColors::InfoBoxTitleBottom,
            JVXColors::InfoBoxItemTop, JVXColors::InfoBoxItemBottom, JVXColors::InfoBoxItemContentTop,
            JVXColors::InfoBoxItemContentMiddle, JVXColors::InfoBoxItemContentBottom,
            JVXColors::InfoBoxItemSelectedTop, JVXColors::InfoBoxItemSelectedBottom, JVXColors::InfoBoxBorderTop,
        };
        return names;
    }

private:
    testkit::TempDir m_folder;
    std::vector<std::string> m_names;
};

const Installation& installation() {
    static Installation instance;
    return instance;
}

// --- hot pictures ---------------------------------------------------------------

long long expectedWidthSum(long long iterations) {
    long long perRound = 0;
    for (int i = 0; i < kPictures; ++i) perRound += 16 + i % 17;
    long long sum = perRound * (iterations / kPictures);
    for (long long i = 0; i < iterations % kPictures; ++i) sum += 16 + i % 17;
    return sum;
}

void checkWidths(benchmark::State& state, long long sum) {
    if (sum != expectedWidthSum(static_cast<long long>(state.iterations())))
        state.SkipWithError("the pictures answered are not the installed ones");
    state.SetItemsProcessed(state.iterations());
}

void BM_PixmapManagerHot(benchmark::State& state) {
    const Installation& install = installation();
    PixmapManager pictures(install.appDir());
    std::vector<const char*> names;
    for (const std::string& name : install.names()) {
        pictures.getPixmap(name);
        names.push_back(name.c_str());
    }
    long long sum = 0;
    int i = 0;
    for (auto _ : state) {
        sum += pictures.getPixmap(names[i])->width();
        i = i + 1 == kPictures ? 0 : i + 1;
    }
    checkWidths(state, sum);
}
BENCHMARK(BM_PixmapManagerHot)->Iterations(1000000);

void BM_QHashOfPixmaps(benchmark::State& state) {
    const Installation& install = installation();
    std::vector<std::unique_ptr<QPixmap>> owned;
    QHash<QByteArray, QPixmap*> cache;
    std::vector<QByteArray> keys;
    for (int i = 0; i < kPictures; ++i) {
        owned.push_back(std::make_unique<QPixmap>(install.file(i)));
        keys.emplace_back(install.names()[i].c_str());
        cache.insert(keys.back(), owned.back().get());
    }
    long long sum = 0;
    int i = 0;
    for (auto _ : state) {
        sum += cache.value(keys[i])->width();
        i = i + 1 == kPictures ? 0 : i + 1;
    }
    checkWidths(state, sum);
}
BENCHMARK(BM_QHashOfPixmaps)->Iterations(1000000);

// --- named colours -------------------------------------------------------------------

using Getter = QColor (*)();
const std::array<Getter, 43> kGetters = {
    &JVXColors::getDefaultBackgroundColor, &JVXColors::getDefaultControlBackgroundColor,
    &JVXColors::getButtonBackgroundColor, &JVXColors::getTarbitBackgroundColor,
    &JVXColors::getThemenfilterBackgroundColor, &JVXColors::getAssistentenBackgroundColor,
    &JVXColors::getSplitterFrameColor, &JVXColors::getSplitterTitleBackgroundColor,
    &JVXColors::getSplitterTitleFontColor, &JVXColors::getDefaultSelectionColor,
    &JVXColors::getDialogSelectionColor, &JVXColors::getMenuHighlightColor, &JVXColors::getReadonlyTextColor,
    &JVXColors::getReadonlyBackgroundColor, &JVXColors::getDisabledBackgroundColor,
    &JVXColors::getDisabledTextColor, &JVXColors::getErrorBackgroundColor, &JVXColors::getWarningBackgroundColor,
    &JVXColors::getTableBackgroundColor, &JVXColors::getDefaultLinkColor, &JVXColors::getDefaultLinkVisitedColor,
    &JVXColors::getDatePickerBackgroundColor, &JVXColors::getDatePickerForegroundColor,
    &JVXColors::getDatePickerWeekdaysBackgroundColor, &JVXColors::getDatePickerWeekendBackgroundColor,
    &JVXColors::getDatePickerSelectionColor, &JVXColors::getDatePickerOtherMonthBackgroundColor,
    &JVXColors::getDatePickerOtherMonthForegroundColor, &JVXColors::getHelpViewerBackgroundColor,
    &JVXColors::getHighlightNavTreeItem, &JVXColors::getHighlightDocListTreeItem,
    &JVXColors::getSearchButtonLightBkgColor, &JVXColors::getSearchButtonDarkBkgColor,
    &JVXColors::getInfoBoxTitleTop, &JVXColors::getInfoBoxTitleBottom, &JVXColors::getInfoBoxItemTop,
    &JVXColors::getInfoBoxItemBottom, &JVXColors::getInfoBoxItemContentTop, &JVXColors::getInfoBoxItemContentMiddle,
    &JVXColors::getInfoBoxItemContentBottom, &JVXColors::getInfoBoxItemSelectedTop,
    &JVXColors::getInfoBoxItemSelectedBottom, &JVXColors::getInfoBoxBorderTop,
};

// Colour i of the definitions is (i, 2i, 3i): its channels sum to 6i.
void checkColors(benchmark::State& state, long long sum) {
    const long long iterations = static_cast<long long>(state.iterations());
    long long expected = 0;
    for (long long i = 0; i < iterations; ++i) expected += 6 * (i % static_cast<long long>(kGetters.size()));
    if (sum != expected) state.SkipWithError("the colours answered are not the defined ones");
    state.SetItemsProcessed(state.iterations());
}

void BM_JVXColorsGetters(benchmark::State& state) {
    installation();
    long long sum = 0;
    size_t i = 0;
    for (auto _ : state) {
        const QColor color = kGetters[i]();
        sum += color.red() + color.green() + color.blue();
        i = i + 1 == kGetters.size() ? 0 : i + 1;
    }
    checkColors(state, sum);
}
BENCHMARK(BM_JVXColorsGetters)->Iterations(1000000);

void BM_UnorderedMapOfColours(benchmark::State& state) {
    const auto& names = Installation::colorNames();
    std::unordered_map<std::string, QColor> colors;
    std::vector<std::string> keys;
    for (size_t i = 0; i < names.size(); ++i) {
        keys.emplace_back(names[i]);
        colors.emplace(keys.back(), QColor(static_cast<int>(i), static_cast<int>(2 * i), static_cast<int>(3 * i)));
    }
    long long sum = 0;
    size_t i = 0;
    for (auto _ : state) {
        const QColor& color = colors.find(keys[i])->second;
        sum += color.red() + color.green() + color.blue();
        i = i + 1 == keys.size() ? 0 : i + 1;
    }
    checkColors(state, sum);
}
BENCHMARK(BM_UnorderedMapOfColours)->Iterations(1000000);

// --- first loads ----------------------------------------------------------------------

// QPixmap keeps what it loaded from a file in QPixmapCache: each round
// starts without, as a program's first loads do.
void forgetLoadedFiles(benchmark::State& state) {
    state.PauseTiming();
    QPixmapCache::clear();
    state.ResumeTiming();
}

void checkLoads(benchmark::State& state, long long sum) {
    if (sum != expectedWidthSum(kPictures) * static_cast<long long>(state.iterations()))
        state.SkipWithError("not every picture was loaded");
    state.SetItemsProcessed(state.iterations() * kPictures);
}

void BM_PixmapManagerFirstLoads(benchmark::State& state) {
    const Installation& install = installation();
    long long sum = 0;
    for (auto _ : state) {
        forgetLoadedFiles(state);
        PixmapManager pictures(install.appDir());
        for (const std::string& name : install.names()) sum += pictures.getPixmap(name)->width();
    }
    checkLoads(state, sum);
}
BENCHMARK(BM_PixmapManagerFirstLoads)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_QPixmapLoad(benchmark::State& state) {
    const Installation& install = installation();
    std::vector<QString> files;
    for (int i = 0; i < kPictures; ++i) files.push_back(install.file(i));
    long long sum = 0;
    for (auto _ : state) {
        forgetLoadedFiles(state);
        std::vector<std::unique_ptr<QPixmap>> loaded;
        for (const QString& file : files) {
            loaded.push_back(std::make_unique<QPixmap>());
            loaded.back()->load(file);
            sum += loaded.back()->width();
        }
    }
    checkLoads(state, sum);
}
BENCHMARK(BM_QPixmapLoad)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
