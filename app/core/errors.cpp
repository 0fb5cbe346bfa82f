#include "errors.h"

#include <QUnhandledException>

AppError::AppError(const QString &message)
    : std::runtime_error(message.toStdString())
{}

SqliteError::SqliteError(const QString &operation, int extendedCode, const QString &sqliteMessage)
    : AppError(QStringLiteral("SQLite error %1 (extended %2) while %3: %4")
                   .arg(extendedCode & 0xFF)
                   .arg(extendedCode)
                   .arg(operation, sqliteMessage))
    , m_operation(operation)
    , m_extendedCode(extendedCode)
{}

QString describeError(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const QUnhandledException &wrapped) {
        if (wrapped.exception())
            return describeError(wrapped.exception());
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
    }
    return QStringLiteral("Unknown error");
}
