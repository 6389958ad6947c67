#include "shell/Publisher.h"

#include "shell/DataDisk.h"

const PublisherIdentity& PublisherFor(QChar variant) {
    static const PublisherIdentity first{
        QStringLiteral("Vardania Assessment Press"),
        QStringLiteral("1200 Harbor Road, Suite 4, Millbrook"),
        QStringLiteral("www.vardania-assessment.example"),
        QStringLiteral("support@vardania-assessment.example"),
        QStringLiteral("VAP"),
        QColor(0, 0, 128)};
    static const PublisherIdentity second{
        QStringLiteral("Northfield Screening Services"),
        QStringLiteral("88 Quarry Lane, Northfield"),
        QStringLiteral("www.northfield-screening.example"),
        QStringLiteral("office@northfield-screening.example"),
        QStringLiteral("NSS"),
        QColor(0, 100, 0)};
    return variant == QLatin1Char(kFirstPublisherVariant) ? first : second;
}
