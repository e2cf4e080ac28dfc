#include "store/StoreMemory.h"
#include "store/RegistryText.h"
#include "store/SettingsMedium.h"

#include <algorithm>

namespace store {

namespace {

// Sets the value of that name in `key` when it is not what the key holds;
// reports whether the key changed.
bool putValue(KeySection& key, NamedValue const& value)
{
    if (auto const* present = key.findValue(value.name); present && present->value == value.value)
        return false;
    key.setValue(value.name, value.value);
    return true;
}

StoreStatus statusOf(WriteOutcome outcome)
{
    return outcome == WriteOutcome::Written ? StoreStatus::Ok : StoreStatus::WriteFailed;
}

}

StoreMemory::KeyMemory& StoreMemory::memoryOf(std::string_view keyPath)
{
    auto [entry, added] = m_index.try_emplace(foldedName(keyPath), m_keys.size());
    if (added) {
        KeyMemory key;
        key.path = std::string(keyPath);
        m_keys.push_back(std::move(key));
    }
    return m_keys[entry->second];
}

void StoreMemory::settlePending()
{
    for (auto& key : m_keys) {
        for (auto& value : key.pending)
            key.values[foldedName(value.name)] = { Shown::Value, value.value };
        key.pending.clear();
        key.creationPending = false;
    }
}

void StoreMemory::noteShown(std::string_view keyPath, std::string_view name, std::optional<RegistryValue> const& value)
{
    auto& memory = memoryOf(keyPath).values[foldedName(name)];
    memory.shown = value ? Shown::Value : Shown::Absent;
    memory.value = value.value_or(RegistryValue {});
}

void StoreMemory::noteUnreadable(std::string_view keyPath)
{
    memoryOf(keyPath).unreadable = true;
}

StoreMemory::Shown StoreMemory::shownOf(KeyMemory const& key, std::string_view name) const
{
    if (auto const found = key.values.find(foldedName(name)); found != key.values.end() && found->second.shown != Shown::Nothing)
        return found->second.shown;
    return key.unreadable ? Shown::NotKnown : Shown::Nothing;
}

void StoreMemory::setPending(KeyMemory& key, NamedValue value)
{
    auto const found = std::find_if(key.pending.begin(), key.pending.end(), [&](NamedValue const& v) { return namesEqual(v.name, value.name); });
    if (found != key.pending.end())
        key.pending.erase(found);
    key.pending.push_back(std::move(value));
}

void StoreMemory::dropPending(KeyMemory& key, std::string_view name)
{
    std::erase_if(key.pending, [&](NamedValue const& v) { return namesEqual(v.name, name); });
}

StoreStatus StoreMemory::save(SettingsMedium const& medium, std::string_view keyPath, KeyOrigin origin,
    std::vector<NamedValue> const& setValues)
{
    bool written = false;
    auto const status = saveUnderLock(medium, keyPath, origin, setValues, written);
    // The folder's lock is let go by now: the observer may read the file.
    if (written && m_saveObserver)
        m_saveObserver();
    return status;
}

StoreStatus StoreMemory::saveUnderLock(SettingsMedium const& medium, std::string_view keyPath, KeyOrigin origin,
    std::vector<NamedValue> const& setValues, bool& written)
{
    auto& thisKey = memoryOf(keyPath);
    if (origin == KeyOrigin::Created)
        thisKey.creationPending = true;
    // Values handed back as the program was shown them only fill in what the
    // file lacks: over a value there, they would undo another program's save.
    std::vector<NamedValue> fillIns;
    for (auto const& value : setValues) {
        auto const found = thisKey.values.find(foldedName(value.name));
        switch (shownOf(thisKey, value.name)) {
        case Shown::Value:
            if (found->second.value == value.value) {
                dropPending(thisKey, value.name);
                fillIns.push_back(value);
            } else {
                setPending(thisKey, value);
            }
            break;
        case Shown::Nothing:
        case Shown::Absent:
            setPending(thisKey, value);
            break;
        case Shown::NotKnown:
            fillIns.push_back(value);
            break;
        }
    }

    bool const anythingPending = std::any_of(m_keys.begin(), m_keys.end(),
        [](KeyMemory const& key) { return key.creationPending || !key.pending.empty(); });
    if (!anythingPending && fillIns.empty())
        return StoreStatus::Ok;

    auto const access = medium.beginSave();
    if (access.status != StoreStatus::Ok)
        return access.status;

    // Under the lock, the file as it is now: what other programs saved since
    // this one read it stays, and only this one's changes go over it. A file
    // that does not read now is not replaced by what little this program
    // knows of it; the changes wait for the next save.
    auto content = medium.read();
    if (content.state == FileState::Failed)
        return StoreStatus::ReadFailed;
    RegistryDocument document;
    if (content.state == FileState::Read)
        document = std::move(content.document);

    bool changed = false;
    auto sectionFor = [&](std::string_view path) -> KeySection& {
        if (!document.findKey(path))
            changed = true;
        return document.findOrAddKey(path);
    };
    for (auto const& key : m_keys) {
        if (!key.creationPending && key.pending.empty())
            continue;
        auto& section = sectionFor(key.path);
        for (auto const& value : key.pending)
            changed |= putValue(section, value);
    }
    std::vector<NamedValue> filled;
    if (!fillIns.empty()) {
        auto& section = sectionFor(thisKey.path);
        for (auto const& value : fillIns) {
            if (!section.findValue(value.name)) {
                section.values.push_back(value);
                filled.push_back(value);
                changed = true;
            }
        }
    }

    if (changed) {
        auto const text = formatRegistryText(document);
        if (text.size() > maxSettingsFileSize) {
            // The reader would refuse it, and every setting with it. What
            // made it too large can never be saved; earlier changes may be.
            for (auto const& value : setValues)
                dropPending(thisKey, value.name);
            if (origin == KeyOrigin::Created)
                thisKey.creationPending = false;
            return StoreStatus::TooLarge;
        }
        auto const outcome = medium.write(text, content);
        if (outcome == WriteOutcome::NotWritten)
            return StoreStatus::WriteFailed;
        written = true;
        // Renamed into place, even if not yet flushed: writing it again at
        // the next save could only undo what another program saves meanwhile.
        for (auto const& value : filled)
            noteShown(thisKey.path, value.name, value.value);
        settlePending();
        return statusOf(outcome);
    }
    // The file holds all of it already.
    settlePending();
    return StoreStatus::Ok;
}

}
