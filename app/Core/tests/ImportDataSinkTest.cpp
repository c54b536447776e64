/*
 * Checks how focus changes pick the current import data sink and tell registered observers, and
 * how a sink imports a list of data. SystemFunctions is the facade: objects attached as triggers
 * report focus-in events, and each change of the current sink is passed to every observer. A
 * deleted sink that was current is replaced by null. ImportDataSink::importList offers the records
 * from last to first and counts those taken, while ImportData's own importInto and canImportInto
 * answer false unless overridden.
 */
#include "app/Core/ImportData.h"
#include "app/Core/ImportDataSink.h"
#include "app/Core/SystemFunctions.h"
#include "datamodel/values/DataType.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A control that takes imported data.
class SinkObject : public QObject, public ImportDataSink {
public:
    // Accepts any data; whether a record is really taken is decided in import.
    bool canImport(ImportData*) override { return true; }
    bool import(ImportData* data) override;
};

// A piece of data that a control takes unless it is told to refuse.
class Record : public ImportData {
public:
    Record(const std::string& name, std::vector<std::string>& offered, bool refuse = false)
        : m_name(name), m_offered(offered), m_refuse(refuse) {}
    DataType getData(const std::string&) override;
    // Logs every offer, even one it refuses, so the test can see the order in which records were
    // offered.
    bool tryImport() {
        m_offered.push_back(m_name);
        return !m_refuse;
    }

private:
    std::string m_name;
    // Refers to the caller's vector, which must outlive the record.
    std::vector<std::string>& m_offered;
    bool m_refuse;
};

// The cast assumes every ImportData given to this sink is a Record, which holds in these tests.
bool SinkObject::import(ImportData* data) { return static_cast<Record*>(data)->tryImport(); }

// Never called: the sink asks the record directly.
DataType Record::getData(const std::string&) { throw std::logic_error("not used"); }

class SinkRecorder : public CurrentImportDataSinkObserver {
public:
    void notifySinkChanged(ImportDataSink* sink) override { told.push_back(sink); }
    std::vector<ImportDataSink*> told;
};

// Focus events reach event filters only through an application object.
class ImportDataSinkTest : public testing::Test {
protected:
    ImportDataSinkTest() {
        // A QCoreApplication is created only if none exists and lives as long as the fixture. Qt
        // needs argc and argv to stay valid for the application's lifetime, which is why they are
        // members.
        if (!QCoreApplication::instance()) m_application = std::make_unique<QCoreApplication>(m_argc, m_argv);
    }

    static void focus(QObject* object) {
        QEvent focusIn(QEvent::FocusIn);
        QCoreApplication::sendEvent(object, &focusIn);
    }

    SystemFunctions facade;

private:
    int m_argc = 1;
    char m_name[16] = "app_core_tests";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QCoreApplication> m_application;
};

TEST_F(ImportDataSinkTest, FocusChangesTellTheObserversOnceEach) {
    SinkObject x, y;
    QObject plain;
    // The plain QObject is watched too, although it is no sink; attaching nullptr is ignored.
    for (QObject* o : {static_cast<QObject*>(&x), static_cast<QObject*>(&y), &plain}) facade.attachDataSinkTrigger(o);
    facade.attachDataSinkTrigger(nullptr);
    SinkRecorder recorder;
    facade.registerDataSinkObserver(&recorder);
    ASSERT_EQ(recorder.told, std::vector<ImportDataSink*>{nullptr}) << "told the current sink at once";

    focus(&x);
    focus(&x);
    focus(&plain);
    focus(&y);
    QEvent focusOut(QEvent::FocusOut);
    QCoreApplication::sendEvent(&y, &focusOut);
    // Traced: registering tells null at once. Focusing x twice gives one &x. Plain gives null
    // because it is no sink, y gives &y, and focus-out tells nothing.
    EXPECT_EQ(recorder.told, (std::vector<ImportDataSink*>{nullptr, &x, nullptr, &y}));

    facade.detachDataSinkTrigger(&x);
    focus(&x);
    EXPECT_EQ(recorder.told.size(), 4u) << "a detached object is not watched";
}

TEST_F(ImportDataSinkTest, ALateObserverLearnsTheCurrentSinkAndUnregisteredOnesNothing) {
    SinkObject x;
    facade.attachDataSinkTrigger(&x);
    SinkRecorder early, late;
    facade.registerDataSinkObserver(&early);
    facade.registerDataSinkObserver(&early);
    facade.registerDataSinkObserver(nullptr);
    focus(&x);
    // Registered twice, early was told null twice at registration and &x twice on focus;
    // registering nullptr added nothing.
    EXPECT_EQ(early.told, (std::vector<ImportDataSink*>{nullptr, nullptr, &x, &x})) << "registered twice, told twice";

    facade.registerDataSinkObserver(&late);
    EXPECT_EQ(late.told, std::vector<ImportDataSink*>{&x});

    facade.unregisterDataSinkObserver(&early);
    // Deleting the current sink tells the remaining observers null, which only late receives.
    facade.notifyDataSinkDeleting(&x);
    EXPECT_EQ(early.told.size(), 4u);
    EXPECT_EQ(late.told, (std::vector<ImportDataSink*>{&x, nullptr}));
}

TEST_F(ImportDataSinkTest, OnlyTheCurrentSinkGoingAwayIsTold) {
    SinkObject x, other;
    facade.attachDataSinkTrigger(&x);
    SinkRecorder recorder;
    focus(&x);
    facade.registerDataSinkObserver(&recorder);

    // Deleting a sink that is not current, or nullptr, tells no one.
    facade.notifyDataSinkDeleting(&other);
    facade.notifyDataSinkDeleting(nullptr);
    EXPECT_EQ(recorder.told, std::vector<ImportDataSink*>{&x});
    facade.notifyDataSinkDeleting(&x);
    EXPECT_EQ(recorder.told, (std::vector<ImportDataSink*>{&x, nullptr}));

    focus(&x);
    EXPECT_EQ(recorder.told.back(), &x) << "focused again after it was forgotten, it is the sink again";
}

TEST(ImportListTest, ImportsFromTheLastRecordAndCountsWhatWasTaken) {
    std::vector<std::string> offered;
    Record first("first", offered), refused("second", offered, true), third("third", offered);
    QList<ImportData*> records{&first, &refused, &third};
    SinkObject sink;
    // The refused middle record is offered but not counted: three offers, two taken.
    EXPECT_EQ(sink.importList(&records), 2);
    EXPECT_EQ(offered, (std::vector<std::string>{"third", "second", "first"}));
    EXPECT_EQ(sink.importList(nullptr), 0);
    QList<ImportData*> none;
    EXPECT_EQ(sink.importList(&none), 0);
}

TEST(ImportDataTest, EveryControlKindTakesNothingUnlessTheDataSaysSo) {
    std::vector<std::string> offered;
    Record record("r", offered);
    EXPECT_FALSE(record.importInto(static_cast<UI_EditLineControl*>(nullptr)));
    EXPECT_FALSE(record.importInto(static_cast<UI_TableControl*>(nullptr)));
    EXPECT_FALSE(record.importInto(static_cast<DialogClient*>(nullptr)));
    EXPECT_FALSE(record.canImportInto(static_cast<UI_EditDateControl*>(nullptr)));
    EXPECT_FALSE(record.canImportInto(static_cast<UI_RadioGroupControl*>(nullptr)));
    // setImported only needs to be callable on data that was taken.
    record.setImported(true);
}

}  // namespace
