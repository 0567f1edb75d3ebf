// Key-value store of a control's persisted properties: the container writes a
// control into a bag and loads it back from one.  Names match without regard
// to letter case; the bag remembers the order and spelling of the first write.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace krtview {

class PropertyBag {
 public:
  // True when a value is stored under the name (any letter case).
  bool contains(const QString& name) const;
  // The stored value, or defaultValue when the name is missing.
  QVariant read(const QString& name, const QVariant& defaultValue = QVariant()) const;
  // Stores the value; a null QVariant, a null image and a null pixmap are left
  // out (a picture that is "none" is not stored, and an old value is dropped).
  void write(const QString& name, const QVariant& value);
  void remove(const QString& name);
  // Stored names in the order of their first write.
  QStringList names() const;
  void clear() { entries_.clear(); }

 private:
  struct Entry {
    QString name;
    QVariant value;
  };
  int find(const QString& name) const;
  std::vector<Entry> entries_;
};

}  // namespace krtview
