/*
 * Carries messages as UTF-8 in AppError and turns a caught exception back into text.
 */
#include "errors.h"

#include <QUnhandledException>

AppError::AppError(const QString &message)
    : std::runtime_error(message.toStdString())
{}

QString describeError(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const QUnhandledException &wrapped) {
        // QUnhandledException is itself a std::exception, so it is caught first; otherwise its own
        // what() would hide the wrapped error.
        if (wrapped.exception())
            return describeError(wrapped.exception());
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
    }
    return QStringLiteral("Unknown error");
}
