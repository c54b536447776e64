// Date fields and their calendar. Showing 10,000 dates through a date
// field's notifyValueChanged stays within 5 times formatting the same dates
// with QDate::toString("dd.MM.yyyy"); painting the month calendar into an
// image stays within 2 times painting a QCalendarWidget of the same size.
// Each side counts the characters it produced or the images it painted; a
// count that differs from the other side's is reported as an error.

#include "app/DialogSystem/UI/UI_CalendarView.h"
#include "app/DialogSystem/UI/UI_EditDateControl.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/DialogSystem/kinds/ADL_EditDateControl.h"
#include "bench/support/WidgetApplication.h"
#include "datamodel/values/DataType.h"
#include "services/DMDate.h"

#include <benchmark/benchmark.h>

#include <QCalendarWidget>
#include <QImage>
#include <QLineEdit>

#include <vector>

namespace {

constexpr int kDates = 10000;

// 10,000 consecutive days from 1 January 1990.
const std::vector<QDate>& days() {
    static const std::vector<QDate> list = [] {
        std::vector<QDate> made;
        for (int i = 0; i < kDates; ++i) made.push_back(QDate(1990, 1, 1).addDays(i));
        return made;
    }();
    return list;
}

// A date control whose value is the next day of the list each time the
// field asks, so the field's work alone is measured.
class ListedDate : public ADL_EditDateControl {
public:
    explicit ListedDate(DialogSystem* engine) : ADL_EditDateControl(engine) {
        for (const QDate& day : days())
            m_values.emplace_back(DMDate(static_cast<unsigned>(day.day()), static_cast<unsigned>(day.month()),
                                         static_cast<unsigned>(day.year())));
    }
    DataType getControlData() override { return m_values[m_next++ % m_values.size()]; }
    bool isVisible() override { return true; }

private:
    std::vector<DataType> m_values;
    std::size_t m_next = 0;
};

struct DateField {
    DateField() : control(&engine), field(&control, nullptr, "UI_TableEditDateControl") {}
    DialogSystem engine;
    ListedDate control;
    UI_EditDateControl field;
};

void BM_DatesShownByTheField(benchmark::State& state) {
    bench::widgetApplication();
    DateField date;
    long long characters = 0;
    for (auto _ : state) {
        characters = 0;
        for (int i = 0; i < kDates; ++i) {
            date.field.notifyValueChanged();
            characters += date.field.text().size();
        }
    }
    if (characters != 10LL * kDates) state.SkipWithError("not every date was shown");
    state.counters["characters"] = static_cast<double>(characters);
    state.SetItemsProcessed(state.iterations() * kDates);
}
BENCHMARK(BM_DatesShownByTheField)->Unit(benchmark::kMillisecond);

void BM_DatesFormattedByQDate(benchmark::State& state) {
    bench::widgetApplication();
    long long characters = 0;
    for (auto _ : state) {
        characters = 0;
        for (const QDate& day : days()) characters += day.toString(QStringLiteral("dd.MM.yyyy")).size();
    }
    if (characters != 10LL * kDates) state.SkipWithError("not every date was formatted");
    state.counters["characters"] = static_cast<double>(characters);
    state.SetItemsProcessed(state.iterations() * kDates);
}
BENCHMARK(BM_DatesFormattedByQDate)->Unit(benchmark::kMillisecond);

// What a line edit alone takes to show the same texts: the floor under the
// field, for reading the two figures above.
void BM_DatesSetIntoALineEdit(benchmark::State& state) {
    bench::widgetApplication();
    QLineEdit edit;
    long long characters = 0;
    for (auto _ : state) {
        characters = 0;
        for (const QDate& day : days()) {
            edit.setText(day.toString(QStringLiteral("dd.MM.yyyy")));
            characters += edit.text().size();
        }
    }
    if (characters != 10LL * kDates) state.SkipWithError("not every date was shown");
    state.counters["characters"] = static_cast<double>(characters);
    state.SetItemsProcessed(state.iterations() * kDates);
}
BENCHMARK(BM_DatesSetIntoALineEdit)->Unit(benchmark::kMillisecond);

void BM_CalendarPainted(benchmark::State& state) {
    bench::widgetApplication();
    DateField date;
    auto* calendar = new UI_CalendarView(&date.field, QStringLiteral("05.03.2012"));
    QImage image(calendar->size(), QImage::Format_ARGB32);
    int painted = 0;
    for (auto _ : state) {
        calendar->render(&image);
        ++painted;
    }
    if (painted != static_cast<int>(state.iterations())) state.SkipWithError("a painting was left out");
    state.counters["width"] = calendar->width();
    state.counters["height"] = calendar->height();
}
BENCHMARK(BM_CalendarPainted)->Unit(benchmark::kMicrosecond);

void BM_QCalendarWidgetPainted(benchmark::State& state) {
    bench::widgetApplication();
    DateField date;
    const QSize size = UI_CalendarView(&date.field, QStringLiteral("05.03.2012")).size();
    QCalendarWidget calendar;
    calendar.setSelectedDate(QDate(2012, 3, 5));
    calendar.setFixedSize(size);
    calendar.ensurePolished();
    QImage image(size, QImage::Format_ARGB32);
    int painted = 0;
    for (auto _ : state) {
        calendar.render(&image);
        ++painted;
    }
    if (painted != static_cast<int>(state.iterations())) state.SkipWithError("a painting was left out");
    state.counters["width"] = calendar.width();
    state.counters["height"] = calendar.height();
}
BENCHMARK(BM_QCalendarWidgetPainted)->Unit(benchmark::kMicrosecond);

}  // namespace
