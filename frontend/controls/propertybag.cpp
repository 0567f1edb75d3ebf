/*
 * Keeps entries in a vector that is searched linearly, so the vector's order is the order of first
 * writes.
 */
#include "controls/propertybag.h"

#include <QImage>
#include <QPixmap>

namespace krtview {

// Returns the index of the first entry whose name equals the given one ignoring case, or -1 when
// there is none.
int PropertyBag::find(const QString& name) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].name.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
  return -1;
}

bool PropertyBag::contains(const QString& name) const { return find(name) >= 0; }

QVariant PropertyBag::read(const QString& name, const QVariant& defaultValue) const {
  const int i = find(name);
  return i < 0 ? defaultValue : entries_[static_cast<size_t>(i)].value;
}

// A value that counts as none erases any existing entry. Otherwise an existing entry keeps its
// place and first spelling and only takes the new value: writing "TEXT" after "Text" updates the
// "Text" entry.
void PropertyBag::write(const QString& name, const QVariant& value) {
  bool none = !value.isValid();
  if (!none && value.metaType() == QMetaType::fromType<QImage>()) none = value.value<QImage>().isNull();
  if (!none && value.metaType() == QMetaType::fromType<QPixmap>()) none = value.value<QPixmap>().isNull();
  const int i = find(name);
  if (none) {
    if (i >= 0) entries_.erase(entries_.begin() + i);
    return;
  }
  if (i >= 0)
    entries_[static_cast<size_t>(i)].value = value;
  else
    entries_.push_back({name, value});
}

void PropertyBag::remove(const QString& name) {
  const int i = find(name);
  if (i >= 0) entries_.erase(entries_.begin() + i);
}

QStringList PropertyBag::names() const {
  QStringList out;
  for (const auto& e : entries_) out << e.name;
  return out;
}

}  // namespace krtview
