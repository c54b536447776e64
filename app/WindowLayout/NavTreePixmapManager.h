#pragma once
// The state icons of the navigator rows: one cell for the visit state or
// ready mark, and, when notes are shown, one for the note mark. Each
// combination of visit state, ready mark, availability and note state is
// composed once and kept for the manager's life.

#include "app/QtExtensions/MultiCellPixmap.h"

#include <QIcon>
#include <QSize>

#include <array>
#include <memory>

class NavTreePixmapManager {
public:
    static constexpr int kVisitStates = 7;
    static constexpr int kReadyMarks = 5;
    static constexpr int kNoteStates = 3;
    static constexpr int kCellSide = 14;

    // Reads "ShowNotesInNavTree" once; the pictures come from the
    // PixmapManager.
    NavTreePixmapManager();
    // With the notes switch given (tests and the benchmark).
    explicit NavTreePixmapManager(bool notesShown);
    virtual ~NavTreePixmapManager();
    NavTreePixmapManager(const NavTreePixmapManager&) = delete;
    NavTreePixmapManager& operator=(const NavTreePixmapManager&) = delete;

    // Values outside the tables count as 0 (never an entry past the cache).
    const MultiCellPixmap& getPixmap(int visitState, int readyMark, int noteState, bool enabled);
    // The same picture as an icon, made once: rows share it.
    const QIcon& getIcon(int visitState, int readyMark, int noteState, bool enabled);
    // (cells x 14) x 14.
    QSize getPixmapSize() const { return QSize(m_cellCount * kCellSide, kCellSide); }
    bool notesShown() const { return m_notesShown; }
    // How many icons were composed so far.
    int composedCount() const;

    // Which picture of the visit or ready layer fills cell 0: true for the
    // ready mark's picture.
    static bool readyMarkWins(int visitState, int readyMark);

private:
    void initPixmapBuilders();
    std::size_t slot(int visitState, int readyMark, int noteState, bool enabled) const;

    int m_cellCount;
    bool m_notesShown;
    std::array<std::unique_ptr<MultiCellPixmap>, kVisitStates * kReadyMarks * 2 * kNoteStates> m_cache;
    std::array<QIcon, kVisitStates * kReadyMarks * 2 * kNoteStates> m_icons;
    MultiCellPixmapBuilder m_enabledBuilder;
    MultiCellPixmapBuilder m_disabledBuilder;
};
