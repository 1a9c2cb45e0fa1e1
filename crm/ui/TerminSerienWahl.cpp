#include "crm/ui/TerminSerienWahl.h"

#include "crm/TerminKalenderRegeln.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace domv {

TerminSerienWahl::TerminSerienWahl(Art art, const QString& betreff, QWidget* parent)
    : QDialog(parent)
{
    using R = TerminKalenderRegeln;
    const bool loeschen = art == Loeschen;
    setObjectName(QStringLiteral("TerminSerienWahl"));
    setWindowTitle(loeschen ? R::kLoeschenTitel : R::kOeffnenTitel);
    auto* haupt = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("\"%1\" ist ein Serientermin. Möchten Sie nur diesen Termin oder die ganze Serie %2?")
                                .arg(betreff, loeschen ? QStringLiteral("löschen") : QStringLiteral("öffnen")),
                            this);
    text->setWordWrap(true);
    haupt->addWidget(text);
    m_vorkommen = new QRadioButton(loeschen ? R::kNurDiesenLoeschen : R::kDiesenOeffnen, this);
    m_vorkommen->setObjectName(QStringLiteral("rbOccurrence"));
    m_vorkommen->setChecked(true);
    m_serie = new QRadioButton(loeschen ? R::kSerieLoeschen : R::kSerieOeffnen, this);
    m_serie->setObjectName(QStringLiteral("rbSeries"));
    haupt->addWidget(m_vorkommen);
    haupt->addWidget(m_serie);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    auto* abbruch = new QPushButton(QStringLiteral("&Abbruch"), this);
    abbruch->setObjectName(QStringLiteral("btnCancel"));
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbruch);
    haupt->addLayout(knoepfe);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumWidth(360);
}

TerminSerienWahl::Wahl TerminSerienWahl::wahl() const
{
    if (result() != QDialog::Accepted)
        return Abbruch;
    return m_serie->isChecked() ? Serie : Vorkommen;
}

TerminSerienWahl::Wahl TerminSerienWahl::fragen(Art art, const QString& betreff, QWidget* parent)
{
    TerminSerienWahl d(art, betreff, parent);
    d.exec();
    return d.wahl();
}

}
