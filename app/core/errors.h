#pragma once

#include "app_export.h"

#include <QString>
#include <exception>
#include <stdexcept>

// The failures that leave the data layer and the platform services. Each carries a
// readable message (what start-up shows on its error screen). SQLite's own failures
// are SqliteError, from the SQLite layer.
class APP_EXPORT AppError : public std::runtime_error
{
public:
    explicit AppError(const QString &message);
    QString message() const { return QString::fromUtf8(what()); }
};

// A value read from a row, a preference or a JSON document that has not the type
// the format gives it.
class APP_EXPORT TypeError : public AppError
{
public:
    using AppError::AppError;
};

// A JSON document that does not follow its format.
class APP_EXPORT FormatError : public AppError
{
public:
    using AppError::AppError;
};

// A failed file operation (create, delete, write, rename, read).
class APP_EXPORT FileError : public AppError
{
public:
    using AppError::AppError;
};

// The readable text of a failure, whatever wrapped it on its way (QtConcurrent hands
// exceptions that are not QExceptions over inside a QUnhandledException).
APP_EXPORT QString describeError(std::exception_ptr error);
