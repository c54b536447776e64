/*
 * Composes and caches the navigator's state icons. At construction two builders are filled from
 * the `PixmapManager` with the visit, ready and note pictures by layer: one with the plain names
 * for enabled rows, one with the "_d" names for disabled rows. `getPixmap` clamps its arguments
 * and, on the first request for a combination, builds a picture of one or two 14-pixel cells. Cell
 * 0 comes from the ready or visit layer, as `readyMarkWins` decides; cell 1 comes from the note
 * layer when notes are shown. `getIcon` keeps a `QIcon` for the same combination in a parallel
 * array indexed by the same slot.
 */
#include "app/WindowLayout/NavTreePixmapManager.h"

#include "app/Core/ApplicationFeatures.h"
#include "app/Navigation/TDLNodeState.h"
#include "app/QtExtensions/PixmapManager.h"

#include <string>
#include <vector>

namespace {

// Layer numbers double as the builders' layer indexes.
enum Layer { VisitLayer = 0, ReadyLayer = 1, NoteLayer = 2 };

// Cells per layer, 7, 5 and 3, equal the sizes of the three picture tables below.
const std::vector<int> kCellsPerLayer = {NavTreePixmapManager::kVisitStates, NavTreePixmapManager::kReadyMarks,
                                         NavTreePixmapManager::kNoteStates};

// Visited and not visited share a picture: whether a dialog was seen shows
// only through its other states.
const char* const kVisitPictures[] = {
    "NavStateNichtBesucht", "NavStateHatUebernommeneDaten", "NavStateKinderHabenUebernommeneDaten",
    "NavStateNichtBesucht", "NavStateNichtBesucht",         "NavStateHatDaten",
    "NavStateKinderHabenDaten",
};
const char* const kReadyPictures[] = {"ReadyMarkNix", "ReadyMarkUnfertig", "ReadyMarkKinderUnfertig",
                                      "ReadyMarkFertig", "ReadyMarkKinderFertig"};
const char* const kNotePictures[] = {"NoteMarkNix", "NoteMarkErfasst", "NoteMarkKinderErfasst"};

// Out-of-range values map to 0. Example: `within(7, 7)` and `within(-1, 5)` both give 0.
int within(int value, int extent) { return value >= 0 && value < extent ? value : 0; }

// A missing feature instance counts as off.
bool isFeatureOn(const char* name) {
    ApplicationFeatures* features = ApplicationFeatures::theInstance();
    return features && features->featureEnabled(name);
}

}  // namespace

NavTreePixmapManager::NavTreePixmapManager() : NavTreePixmapManager(isFeatureOn("ShowNotesInNavTree")) {}

// Two cells when notes are shown, else one. Both builders get three layers sized 7, 5 and 3.
NavTreePixmapManager::NavTreePixmapManager(bool notesShown)
    : m_cellCount(notesShown ? 2 : 1),
      m_notesShown(notesShown),
      m_enabledBuilder(kCellsPerLayer.size(), kCellsPerLayer),
      m_disabledBuilder(kCellsPerLayer.size(), kCellsPerLayer) {
    initPixmapBuilders();
}

NavTreePixmapManager::~NavTreePixmapManager() = default;

void NavTreePixmapManager::initPixmapBuilders() {
    PixmapManager* pictures = PixmapManager::theInstance();
    // Each name fills the enabled builder, and the same name with "_d" appended fills the disabled
    // builder, at the same layer and index.
    const auto load = [&](Layer layer, std::size_t index, const char* name) {
        m_enabledBuilder.setCellPixmapNr(layer, index, *pictures->getPixmap(std::string(name)));
        m_disabledBuilder.setCellPixmapNr(layer, index, *pictures->getPixmap(std::string(name) + "_d"));
    };
    for (std::size_t i = 0; i < std::size(kVisitPictures); ++i) load(VisitLayer, i, kVisitPictures[i]);
    for (std::size_t i = 0; i < std::size(kReadyPictures); ++i) load(ReadyLayer, i, kReadyPictures[i]);
    for (std::size_t i = 0; i < std::size(kNotePictures); ++i) load(NoteLayer, i, kNotePictures[i]);
}

// `NOT_READY`, `CHILD_NOT_READY` and `READY` always show the ready picture. Any other mark shows
// it only when the visit state is not old data and the mark is not `UNMARKED`. Example: with
// `HAS_OLD_DATA`, a mark outside those three shows the visit picture.
bool NavTreePixmapManager::readyMarkWins(int visitState, int readyMark) {
    if (readyMark == cTDLNodeState::NOT_READY || readyMark == cTDLNodeState::CHILD_NOT_READY ||
        readyMark == cTDLNodeState::READY)
        return true;
    const bool oldData = visitState == cTDLNodeState::HAS_OLD_DATA || visitState == cTDLNodeState::CHILD_HAS_OLD_DATA;
    return !oldData && readyMark != cTDLNodeState::UNMARKED;
}

// Mixed-radix index: ((visit·5 + ready)·2 + disabled)·3 + note. Example: visit 2, ready 3,
// disabled, note 1 gives ((13·2)+1)·3+1 = 82. The largest, 6, 4, disabled, 2, gives 209, the last
// of 210 slots.
std::size_t NavTreePixmapManager::slot(int visitState, int readyMark, int noteState, bool enabled) const {
    return ((static_cast<std::size_t>(visitState) * kReadyMarks + readyMark) * 2 + (enabled ? 0 : 1)) * kNoteStates +
           noteState;
}

const QIcon& NavTreePixmapManager::getIcon(int visitState, int readyMark, int noteState, bool enabled) {
    const MultiCellPixmap& picture = getPixmap(visitState, readyMark, noteState, enabled);
    // `getPixmap` has already composed and cached the picture. The arguments are clamped again
    // here so both caches use the same slot.
    QIcon& icon = m_icons[slot(within(visitState, kVisitStates), within(readyMark, kReadyMarks),
                               within(noteState, kNoteStates), enabled)];
    // The icon is made on first use and then returned by reference, so all rows with the same
    // state share it.
    if (icon.isNull()) icon = QIcon(picture);
    return icon;
}

const MultiCellPixmap& NavTreePixmapManager::getPixmap(int visitState, int readyMark, int noteState, bool enabled) {
    visitState = within(visitState, kVisitStates);
    readyMark = within(readyMark, kReadyMarks);
    noteState = within(noteState, kNoteStates);
    // Both the cache and the icon array are indexed by `slot` after clamping, so no index passes
    // 209.
    std::unique_ptr<MultiCellPixmap>& cached = m_cache[slot(visitState, readyMark, noteState, enabled)];
    if (cached) return *cached;

    MultiCellPixmapBuilder& builder = enabled ? m_enabledBuilder : m_disabledBuilder;
    cached = std::make_unique<MultiCellPixmap>(QSize(kCellSide, kCellSide), m_cellCount);
    // Cell 0 shows either the ready mark's picture or the visit state's picture, never both.
    cached->setCellPixmap(0, readyMarkWins(visitState, readyMark) ? builder.getCellPixmapNr(ReadyLayer, readyMark)
                                                                  : builder.getCellPixmapNr(VisitLayer, visitState));
    if (m_notesShown) cached->setCellPixmap(1, builder.getCellPixmapNr(NoteLayer, noteState));
    return *cached;
}

// Counts filled cache slots, from 0 up to 210.
int NavTreePixmapManager::composedCount() const {
    int count = 0;
    for (const auto& entry : m_cache) count += entry ? 1 : 0;
    return count;
}
