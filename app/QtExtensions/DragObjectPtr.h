#pragma once
// Drag data that hands an object of this process to a drop target: the
// MIME data carries a number under the format of four letters and a zero
// character (the constant N, low byte first); the number is looked up in a
// table of the drag objects that are alive. So no address travels in the
// data, a drop from another program (no source widget) or a stale or forged
// number finds nothing, and an object the drag owns is deleted through its
// table entry only, once.
//
// GUI thread only.

#include <QByteArray>
#include <QDataStream>
#include <QMimeData>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <unordered_map>

template <class T, std::uint32_t N>
class DragObjectPtr : public QMimeData {
public:
    // The object stays the caller's unless `owned`: then the drop target
    // releases it after use (or this drag data deletes it).
    explicit DragObjectPtr(T* object, bool owned = false) : m_id(++lastId()) {
        table()[m_id] = Entry{object, owned};
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream << QVariant(static_cast<qlonglong>(m_id));
        setData(format(), bytes);
    }
    ~DragObjectPtr() override {
        auto entry = table().find(m_id);
        if (entry == table().end()) return;
        if (entry->second.owned) delete entry->second.object;
        table().erase(entry);
    }
    DragObjectPtr(const DragObjectPtr&) = delete;
    DragObjectPtr& operator=(const DragObjectPtr&) = delete;

    // The four letters of N and a zero character.
    static QString format() {
        const char letters[5] = {static_cast<char>(N & 0xFF), static_cast<char>((N >> 8) & 0xFF),
                                 static_cast<char>((N >> 16) & 0xFF), static_cast<char>((N >> 24) & 0xFF), '\0'};
        return QString::fromLatin1(letters, 5);
    }

    // The object of a drag of this kind from inside the program; null for
    // other data, for a drop from outside (no source) and for an object
    // that is gone.
    static T* decode(const QMimeData* data, const QObject* source) {
        Entry* entry = find(data, source, true);
        return entry ? entry->object : nullptr;
    }
    // Deletes an owned object after its drop; later decodes find nothing.
    static void release(const QMimeData* data) {
        Entry* entry = find(data, nullptr, false);
        if (!entry) return;
        if (entry->owned) delete entry->object;
        entry->object = nullptr;
        entry->owned = false;
    }

private:
    struct Entry {
        T* object = nullptr;
        bool owned = false;
    };
    static std::unordered_map<qlonglong, Entry>& table() {
        static std::unordered_map<qlonglong, Entry> entries;
        return entries;
    }
    static qlonglong& lastId() {
        static qlonglong id = 0;
        return id;
    }
    static Entry* find(const QMimeData* data, const QObject* source, bool needSource) {
        if (!data || (needSource && !source) || !data->hasFormat(format())) return nullptr;
        QDataStream stream(data->data(format()));
        QVariant value;
        stream >> value;
        if (stream.status() != QDataStream::Ok) return nullptr;
        bool ok = false;
        const qlonglong id = value.toLongLong(&ok);
        auto entry = ok ? table().find(id) : table().end();
        return entry == table().end() ? nullptr : &entry->second;
    }

    qlonglong m_id;
};
