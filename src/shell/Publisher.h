#pragma once
// The two publisher identities a data disk can select by its variant letter: the main
// window's logo, the about window and the report's publisher lines use them.
#include <QColor>
#include <QString>

struct PublisherIdentity {
    QString name;
    QString address;
    QString web;
    QString email;
    QString logoText; // the short mark drawn as the logo
    QColor logoColour;
};

// kFirstPublisherVariant ('A') selects the first identity; any other value the second.
const PublisherIdentity& PublisherFor(QChar variant);
