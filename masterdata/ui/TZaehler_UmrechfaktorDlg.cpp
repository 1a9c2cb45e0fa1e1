/*
 * Changes the conversion factor of one meter directly in the values of the calling meter dialog,
 * which it holds by reference. Both accepting buttons go through FaktorUebernehmen, which reads
 * the text, optionally writes the factor for all accounts to the database, and then stores it in
 * the shared values. The values must outlive the dialog.
 */
#include "masterdata/ui/TZaehler_UmrechfaktorDlg.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/UnitOfWork.h"
#include "masterdata/ui/Fensterteile.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

// m_vorher keeps the factor as it was on opening; the field starts with it and BtnCancelClick puts
// it back.
TZaehler_UmrechfaktorDlg::TZaehler_UmrechfaktorDlg(Database& db, Zaehlerstaende::Werte& werte, int n, QWidget* parent)
    : QDialog(parent), m_db(db), m_werte(werte), m_n(n), m_vorher(werte.umrech[size_t(n)])
{
    setObjectName(QStringLiteral("Zaehler_UmrechfaktorDlg"));
    setWindowTitle(QStringLiteral("Umrechnungsfaktor"));
    auto* l = new QVBoxLayout(this);
    m_einheit = new QLabel(this);
    m_einheit->setObjectName(QStringLiteral("LabelEinheit"));
    l->addWidget(m_einheit);
    auto* seite = new QGroupBox(this);
    auto* sl = new QVBoxLayout(seite);
    m_seite = new QLabel(seite);
    m_seite->setObjectName(QStringLiteral("cxTabSheet1"));
    sl->addWidget(m_seite);
    auto text = [&](const QString& t) {
        auto* lab = new QLabel(t, seite);
        lab->setWordWrap(true);
        sl->addWidget(lab);
        return lab;
    };
    text(QStringLiteral("Info: Umrechnungsfaktor für Heizkörper"));
    text(QStringLiteral("Der Umrechnungsfaktor (auch Bewertungsfaktor genannt) spiegelt die unterschiedliche Leistung verschiedener "
                        "Heizkörperbauformen und Größen wieder. Der Umrechnungsfaktor liegt i.d.R. zwischen 0,5 und 5 und wird vom "
                        "Hersteller genannt."));
    auto* fz = new QHBoxLayout;
    fz->addWidget(new QLabel(QStringLiteral("Umrechnungsfaktor:"), seite));
    m_faktor = new QLineEdit(seite);
    m_faktor->setObjectName(QStringLiteral("cxDBCurrencyEditFaktor"));
    // With four decimals there is always a point where the stripping of zeros stops: 2 gives
    // "2.0000", then "2.", then "2", and 1.25 gives "1,25".
    QString t = QString::number(m_vorher, 'f', 4);
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    m_faktor->setText(t.replace(u'.', u','));
    fz->addWidget(m_faktor);
    sl->addLayout(fz);
    text(QStringLiteral("Hinweis: Einen Umrechnungsfaktor ungleich 1 nur dann eingeben, wenn es sich um einen Heizkörper handelt. "));
    m_alle = new QPushButton(QStringLiteral("Für alle Wohnungen dieses Objekts übernehmen"), seite);
    m_alle->setObjectName(QStringLiteral("cxButtonAlleWhg"));
    sl->addWidget(m_alle);
    text(QStringLiteral("Info: Schalter klicken, wenn dieser Heizkörper in allen Wohnungen die gleiche Größe und Bauform hat."));
    l->addWidget(seite);
    Fensterteile::Leiste bar = Fensterteile::editorLeiste(this, 508);
    l->addLayout(bar.layout);
    connect(bar.ok, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { OKBtnClick(); }));
    connect(bar.abbruch, &QPushButton::clicked, this, [this] { BtnCancelClick(); });
    connect(m_alle, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { cxButtonAlleWhgClick(); }));
    TVars::ApplyVistaLook(this);
    m_faktor->setFocus();
}

void TZaehler_UmrechfaktorDlg::setTitel(const QString& einheit, const QString& seite)
{
    m_einheit->setText(einheit);
    m_seite->setText(seite);
}

// An unreadable factor ends the method before the database or the shared values are touched.
bool TZaehler_UmrechfaktorDlg::FaktorUebernehmen(bool alleWohnungen)
{
    const std::optional<double> f = Zaehlerstaende::faktorLesen(m_faktor->text());
    if (!f) {
        MsgDlg(Zaehlerstaende::kMsgFaktor, MsgKind::Information);
        m_faktor->setFocus();
        return false;
    }
    // Opens and commits its own unit of work only when Festschreiben is set. Otherwise the same
    // write is left for the surrounding unit of work to commit or undo.
    if (alleWohnungen && Festschreiben) {
        UnitOfWork uow(m_db);
        Zaehlerstaende::faktorFuerAlle(m_db, m_werte.onr, m_werte.knr, m_n, *f);
        uow.commit();
    } else if (alleWohnungen) {
        Zaehlerstaende::faktorFuerAlle(m_db, m_werte.onr, m_werte.knr, m_n, *f);
    }
    // Needed after the write for all accounts too: the meter dialog later saves its own copy of
    // this account and would otherwise bring the old factor back.
    m_werte.umrech[size_t(m_n)] = *f;
    m_alle->setFocus();
    return true;
}

void TZaehler_UmrechfaktorDlg::OKBtnClick()
{
    if (FaktorUebernehmen(false))
        accept();
}

void TZaehler_UmrechfaktorDlg::cxButtonAlleWhgClick()
{
    if (FaktorUebernehmen(true))
        accept();
}

// Leaves the shared values as they were on opening. Factors written for other accounts are not
// touched here.
void TZaehler_UmrechfaktorDlg::BtnCancelClick()
{
    m_werte.umrech[size_t(m_n)] = m_vorher;
    reject();
}

}
