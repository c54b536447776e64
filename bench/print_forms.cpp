// Compiled print forms and laid-out pages. A form of 20,000 elements is
// loaded into its element tree beside a QDataStream loop that reads the
// same records into plain structs (goal: within 3 times); a page of 5,000
// items is sorted into drawing order and scaled beside std::stable_sort of
// the same rectangles with QRect scaling (goal: within 2 times). Each side
// counts the records it met and sums the same fields, and the two orders
// are compared; a difference is reported as an error.

#include "datamodel/interpreter/script/DMScriptElementBlock.h"
#include "datamodel/layout/DMPrintFileContext.h"
#include "datamodel/layout/HighLightItems.h"
#include "datamodel/layout/PageLayoutImpl.h"
#include "datamodel/layout/PrintElementFactory.h"
#include "datamodel/layout/PrintableFontItems.h"
#include "testkit/PrintFormWriter.h"

#include <benchmark/benchmark.h>

#include <QDataStream>
#include <QFile>
#include <QRect>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace pf = testkit::print;

constexpr int kElements = 20000;
constexpr int kItems = 5000;

// What both readers add up: records met and two fields of each.
struct Tally {
    std::int64_t records = 0;
    std::int64_t sum = 0;
    // Both counters must agree. A reader that fails returns a default Tally with zero records, and
    // that can't equal the expected one, because FormFile adds one record per element for all
    // kElements.
    bool operator==(const Tally& other) const { return records == other.records && sum == other.sum; }
};

// The result depends only on i, so the constructor can call it again to add up exactly what it
// wrote. For example, i = 100 gives text1 "Zeile 3", x 1000, y 2100, cellCount 1 + 100 % 13 = 10
// and format "c2" (100 % 3 is 1).
pf::GridBoxRecord gridRecord(int i) {
    pf::GridBoxRecord record;
    record.text1 = "Zeile " + std::to_string(i % 97);
    record.number1 = i;
    record.x = 1000 + i % 50;
    record.y = 2000 + i % 400;
    record.cellCount = 1 + i % 13;
    record.cellWidth = 500;
    record.height = 400;
    record.gap = 20;
    record.format = i % 3 ? "c2" : "d";
    return record;
}

// The form's file, written once.
class FormFile {
public:
    // Each record goes into its own designer-info element, which names one of seven form files (i
    // % 7). The expected tally gets one record and number1 + cellCount per element; for i = 100
    // that adds 110 to sum.
    FormFile() {
        std::vector<testkit::ScriptElement> elements;
        for (int i = 0; i < kElements; ++i) {
            elements.push_back(pf::designerInfo("form" + std::to_string(i % 7) + ".frb", {gridRecord(i)}));
            m_expected.records += 1;
            m_expected.sum += gridRecord(i).number1 + gridRecord(i).cellCount;
        }
        m_path = m_dir.path().toStdString() + "/bench.frb";
        // An empty path marks a failed write. readPlain then cannot open the file and returns a
        // zero Tally, so its benchmark reports an error.
        if (!pf::form(elements).writeFile(m_path)) m_path.clear();
    }
    const std::string& path() const { return m_path; }
    const Tally& expected() const { return m_expected; }

private:
    QTemporaryDir m_dir;
    std::string m_path;
    Tally m_expected;
};

// Function-local static: the form is written once, by whichever benchmark runs first and before
// its timed loop, and both load benchmarks then read the same file.
FormFile& formFile() {
    static FormFile file;
    return file;
}

// The timed load both reads the file and builds the element tree, which unique_ptr frees on
// return. The tally comes from the grid-box properties the context kept, not from walking the
// tree. A failed read or a null root gives a zero Tally.
Tally loadForm(const std::string& path) {
    Tally tally;
    DMPrintFileContext context(path, PrintElementFactory::instance());
    if (!context.read()) return tally;
    std::unique_ptr<DMScriptElement> root(context.create(nullptr));
    if (!root) return tally;
    for (const DesignerInfo::GridBoxProperties& record : context.getGridBoxProperties()) {
        tally.records += 1;
        tally.sum += record.m_number1 + record.m_geometry.cellCount;
    }
    return tally;
}

// The fields follow the order readPlain decodes them in. Only number1 and geometry[2] enter the
// tally; the rest are read so the stream moves past them.
struct PlainGridRecord {
    quint16 version;
    QByteArray text1, text2, text3, format, text4;
    qint32 number1, number2, number3, number4;
    qint32 geometry[6];
    quint8 alignment;
    quint16 value5, aspect;
};

// A stored text is a 32-bit length in the stream's byte order, followed by that many raw bytes
// with no terminator.
QByteArray storedText(QDataStream& in) {
    quint32 length = 0;
    in >> length;
    QByteArray text(static_cast<int>(length), '\0');
    in.readRawData(text.data(), static_cast<int>(length));
    return text;
}

// The same file read record by record with QDataStream: the header, the
// string table, the function count, the root block and its elements.
Tally readPlain(const std::string& path) {
    Tally tally;
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return tally;
    QDataStream in(&file);
    // Must be set before the first read, since every count and length in the file is read
    // little-endian.
    in.setByteOrder(QDataStream::LittleEndian);
    // Scratch buffer for three runs of raw bytes (9, 5 and 5 long) that are skipped without being
    // checked.
    char magic[9];
    quint16 baseVersion, version, stringVersion, strings, functions, children;
    quint8 debug, type;
    in.readRawData(magic, 9);
    in >> baseVersion >> version >> debug;
    in.readRawData(magic, 5);
    in >> stringVersion >> strings;
    for (quint16 i = 0; i < strings; ++i) storedText(in);
    in.readRawData(magic, 5);
    in >> functions >> type >> children;
    // children is the root block's element count. The status test stops the loop once a read has
    // failed, instead of running on with garbage counts.
    for (quint16 i = 0; i < children && in.status() == QDataStream::Ok; ++i) {
        quint16 name;
        quint32 recordVersion, count;
        in >> type >> name >> recordVersion >> count;
        // count records follow each element header; FormFile puts one grid record in each element.
        for (quint32 r = 0; r < count; ++r) {
            PlainGridRecord record;
            in >> record.version;
            record.text1 = storedText(in);
            in >> record.number1;
            for (qint32& value : record.geometry) in >> value;
            in >> record.alignment;
            record.text2 = storedText(in);
            in >> record.number2;
            record.text3 = storedText(in);
            in >> record.number3;
            record.format = storedText(in);
            record.text4 = storedText(in);
            in >> record.number4 >> record.value5 >> record.aspect;
            tally.records += 1;
            // geometry[2] is summed where loadForm sums cellCount, so the expected tally is met
            // only if that slot holds the cell count. For i = 100 this adds 100 + 10.
            tally.sum += record.number1 + record.geometry[2];
        }
    }
    // Any read error discards the partial tally, so a truncated file cannot pass the comparison.
    return in.status() == QDataStream::Ok ? tally : Tally{};
}

void BM_LoadForm20000Elements(benchmark::State& state) {
    FormFile& file = formFile();
    for (auto _ : state) {
        if (!(loadForm(file.path()) == file.expected())) state.SkipWithError("the form's records were not all read");
    }
    state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_LoadForm20000Elements)->Unit(benchmark::kMillisecond);

void BM_QDataStreamRead20000Elements(benchmark::State& state) {
    FormFile& file = formFile();
    for (auto _ : state) {
        if (!(readPlain(file.path()) == file.expected())) state.SkipWithError("the records were not all read");
    }
    state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_QDataStreamRead20000Elements)->Unit(benchmark::kMillisecond);

// --- drawing order ------------------------------------------------------------

// A page's worth of rectangles in filing order: texts of a form (some with
// a background colour), lines, and a few background pictures.
struct PlainItem {
    QRect rect;
    int group;
    int index;
};

// The fixed seed makes every call yield the same 5000 rectangles. Group 0 is tested first, so i =
// 0 and i = 350 become group 0, i = 7 group 2 and i = 1 group 1. top stays below 29000 and left
// below 20000.
std::vector<PlainItem> plainItems() {
    std::vector<PlainItem> items;
    unsigned seed = 12345;
    for (int i = 0; i < kItems; ++i) {
        seed = seed * 1103515245u + 12345u;
        const int top = static_cast<int>((seed >> 8) % 29000);
        const int left = static_cast<int>((seed >> 4) % 20000);
        const int group = i % 50 == 0 ? 0 : i % 7 == 0 ? 2 : 1;
        items.push_back(PlainItem{QRect(QPoint(left, top), QPoint(left + 900, top + 400)), group, i});
    }
    return items;
}

std::unique_ptr<PageLayoutImpl> pageOf(const std::vector<PlainItem>& items) {
    auto page = std::make_unique<PageLayoutImpl>(PI::PORTRAIT);
    for (const PlainItem& plain : items) {
        const QRect& r = plain.rect;
        PrintableTextItemImpl* item;
        if (plain.group == 0) {
            auto* picture = new PrintItemPicture;
            picture->itemStyle().flags = 1;
            item = picture;
        } else {
            auto* box = new PrintItemTextBox;
            if (plain.group == 2) box->setBackgroundColor(0xeeeeee);
            item = box;
        }
        // Each item's text is its filing index, which pageOrder parses back with std::stoi after
        // sorting.
        item->setItemText(std::to_string(plain.index));
        // QRect's right() and bottom() are inclusive (left + 900); the item is given them plus
        // one, e.g. left + 901.
        item->setItemRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
        page->addItem(item);
    }
    return page;
}

std::vector<int> pageOrder(const PageLayoutImpl& page) {
    std::vector<int> order;
    for (const SortableItem& entry : page.items())
        order.push_back(std::stoi(static_cast<const PrintableItem*>(entry.item())->getItemText()));
    return order;
}

// Reference order is group, then top, then left, and stable_sort keeps filing order among equal
// keys. Each corner is then rounded separately: a left of 901 at factor 0.5 gives qRound(450.5) =
// 451.
std::vector<int> sortPlain(std::vector<PlainItem>& items, double factor) {
    std::stable_sort(items.begin(), items.end(), [](const PlainItem& a, const PlainItem& b) {
        if (a.group != b.group) return a.group < b.group;
        if (a.rect.top() != b.rect.top()) return a.rect.top() < b.rect.top();
        return a.rect.left() < b.rect.left();
    });
    std::vector<int> order;
    order.reserve(items.size());
    for (PlainItem& item : items) {
        item.rect = QRect(QPoint(qRound(item.rect.left() * factor), qRound(item.rect.top() * factor)),
                          QPoint(qRound(item.rect.right() * factor), qRound(item.rect.bottom() * factor)));
        order.push_back(item.index);
    }
    return order;
}

struct FormSwitch {
    // Switches the global bring-to-front setting on for this benchmark's scope and back off on
    // leaving it, so benchmarks that follow run with it off.
    FormSwitch() { SortableItem::setBringItemsWithBgColorToFront(true); }
    ~FormSwitch() { SortableItem::setBringItemsWithBgColorToFront(false); }
};

void BM_SortAndScale5000Items(benchmark::State& state) {
    const FormSwitch form;
    const std::vector<PlainItem> items = plainItems();
    std::vector<PlainItem> reference = items;
    // The sort runs on a copy, so items stays in filing order for every page built in the loop.
    const std::vector<int> expected = sortPlain(reference, 0.5);
    for (auto _ : state) {
        // Building the page is left out of the time; only sortAndScaleItems is measured, and the
        // check and the freeing after it are paused too.
        state.PauseTiming();
        std::unique_ptr<PageLayoutImpl> page = pageOf(items);
        state.ResumeTiming();
        page->sortAndScaleItems(0.5);
        state.PauseTiming();
        if (pageOrder(*page) != expected) state.SkipWithError("the page's order is not the reference order");
        page.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_SortAndScale5000Items)->Unit(benchmark::kMicrosecond);

void BM_StableSortAndScale5000Rects(benchmark::State& state) {
    const std::vector<PlainItem> items = plainItems();
    std::vector<PlainItem> reference = items;
    const std::vector<int> expected = sortPlain(reference, 0.5);
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration sorts a fresh unsorted copy, since sorting the already sorted vector
        // again would measure a different input.
        std::vector<PlainItem> copy = items;
        state.ResumeTiming();
        const std::vector<int> order = sortPlain(copy, 0.5);
        state.PauseTiming();
        if (order != expected) state.SkipWithError("the order differs between runs");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_StableSortAndScale5000Rects)->Unit(benchmark::kMicrosecond);

}  // namespace
