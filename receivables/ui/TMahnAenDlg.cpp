#include "receivables/ui/TMahnAenDlg.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "masterdata/ui/Fensterteile.h"
#include "receivables/Mahnliste.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace domv {

TMahnAenDlg::TMahnAenDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("MahnAenDlg"));
    setWindowTitle(QStringLiteral("Mahnstufe ändern"));
    m_seiten = new QStackedWidget(this);
    m_seiten->setObjectName(QStringLiteral("Notebook1"));

    auto* vorgabe = new QWidget(m_seiten);
    vorgabe->setObjectName(QStringLiteral("Vorgabe"));
    auto* v = new QVBoxLayout(vorgabe);
    auto* titel = new QLabel(QStringLiteral("Alle Mahnstufen (!) aus der Liste "), vorgabe);
    QFont fett = titel->font();
    fett.setBold(true);
    titel->setFont(fett);
    v->addWidget(titel);
    auto* aendernZeile = new QHBoxLayout;
    m_aendern = new QRadioButton(QStringLiteral("ändern auf Mahnstufe"), vorgabe);
    m_aendern->setObjectName(QStringLiteral("cxRadioButtonAendern"));
    m_stufe = new QComboBox(vorgabe);
    m_stufe->setObjectName(QStringLiteral("cbMahnst"));
    m_stufe->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    aendernZeile->addWidget(m_aendern);
    aendernZeile->addWidget(m_stufe);
    aendernZeile->addStretch(1);
    v->addLayout(aendernZeile);
    m_erhoehen = new QRadioButton(QStringLiteral("auf die nächsthöhere Mahnstufe setzen"), vorgabe);
    m_erhoehen->setObjectName(QStringLiteral("cxRadioButtonErhoehen"));
    m_erhoehen->setChecked(true);
    v->addWidget(m_erhoehen);
    auto* hinweis = new QLabel(QStringLiteral("(Mahnstufe 1 auf 2, Mahnstufe 2 auf 3)"), vorgabe);
    hinweis->setContentsMargins(24, 0, 0, 0);
    v->addWidget(hinweis);
    v->addStretch(1);

    auto* ziel = new QWidget(m_seiten);
    ziel->setObjectName(QStringLiteral("Ziehl"));
    auto* f = new QFormLayout(ziel);
    m_aktuell = new QLabel(ziel);
    m_aktuell->setObjectName(QStringLiteral("cxLabelAktZahlungsziel"));
    m_neu = new QDateEdit(ziel);
    m_neu->setObjectName(QStringLiteral("cxDateEdit1"));
    m_neu->setCalendarPopup(true);
    m_neu->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_neu->setDate(QDate::currentDate());
    f->addRow(QStringLiteral("Aktuelles Zahlungsziel:"), m_aktuell);
    f->addRow(QStringLiteral("Neues Zahlungsziel:"), m_neu);

    m_seiten->addWidget(vorgabe);
    m_seiten->addWidget(ziel);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    m_ausfuehren = Fensterteile::barButton(knoepfe, this, QStringLiteral("Button1"), QStringLiteral("Ausführen"));
    auto* abbruch = Fensterteile::barButton(knoepfe, this, QStringLiteral("Button2"), QStringLiteral("Abbruch"));
    m_ausfuehren->setDefault(true);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(m_seiten, 1);
    lay->addLayout(knoepfe);
    resize(420, 200);

    connect(m_ausfuehren, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_stufe, &QComboBox::activated, this, [this] { m_aendern->setChecked(true); });
    TVars::ApplyVistaLook(this);
}

void TMahnAenDlg::seiteZeigen(Seite seite, const QString& caption)
{
    setWindowTitle(caption);
    m_seiten->setCurrentIndex(seite);
}

TMahnAenDlg::Seite TMahnAenDlg::seite() const
{
    return Seite(m_seiten->currentIndex());
}

bool TMahnAenDlg::erhoehen() const
{
    return m_erhoehen->isChecked();
}

int TMahnAenDlg::stufe() const
{
    return m_stufe->currentIndex() + 1;
}

void TMahnAenDlg::setAktuellesZiel(const QDate& datum)
{
    m_aktuell->setText(datum.isValid() ? datum.toString(QStringLiteral("dd.MM.yyyy")) : QString());
    m_neu->setDate(datum.isValid() ? datum : QDate::currentDate());
}

QDate TMahnAenDlg::neuesZiel() const
{
    return m_neu->date();
}

void TMahnAenDlg::Button1Click()
{
    if (seite() == Vorgabe
        && MsgDlg(Mahnliste::kFrageAlleAendern, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return;
    accept();
}

}
