/*
 * Returns one of two fixed identities, built once on first call and kept for the program's life,
 * so callers may hold the reference. Only kFirstPublisherVariant selects the first; any other
 * letter, a null QChar included, gives the second.
 */
#include "shell/Publisher.h"

#include "shell/DataDisk.h"

const PublisherIdentity& PublisherFor(QChar variant) {
    static const PublisherIdentity first{
        QStringLiteral("Vardania Assessment Press"),
        QStringLiteral("1400 Orchard Row, Brennick, ST 00001"),
        QStringLiteral("www.vardania-assessment.example"),
        QStringLiteral("support@vardania-assessment.example"),
        QStringLiteral("VAP"),
        QColor(0, 0, 128)};
    static const PublisherIdentity second{
        QStringLiteral("Halloway Test Services"),
        QStringLiteral("P.O. Box 509, Tessel Bay, ST 00002"),
        QStringLiteral("www.halloway-tests.example"),
        QStringLiteral("office@halloway-tests.example"),
        QStringLiteral("HTS"),
        QColor(0, 100, 0)};
    return variant == QLatin1Char(kFirstPublisherVariant) ? first : second;
}
