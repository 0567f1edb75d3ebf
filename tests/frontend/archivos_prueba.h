// Whole files as bytes, for the front-end tests.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include <dlfcn.h>

namespace krtview {

inline QByteArray BytesDe(const QString& ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline void PonerBytes(const QString& ruta, const QByteArray& bytes) {
  QFile f(ruta);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

// The file of the shared library this program loaded that holds the
// function: BibliotecaDe(reinterpret_cast<const void*>(&::getpid)) is the C
// library. "" when none is found.
inline QString BibliotecaDe(const void* funcion) {
  Dl_info i{};
  return dladdr(funcion, &i) != 0 && i.dli_fname ? QFile::decodeName(i.dli_fname) : QString();
}

}  // namespace krtview
