// The import page of the exchange module: the billing company's D and W results, their
// preview and their take-over into the shares.
#include "heatingcosts/ui/TMainForm.h"

#include "core/Messages.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "core/report/ReportDocument.h"
#include "core/ui/Berichtsumgebung.h"
#include "core/ui/TPreviewForm.h"
#include "heatingcosts/ASatzLeser.h"
#include "heatingcosts/ArgeDatei.h"
#include "heatingcosts/DWSatzLeser.h"
#include "heatingcosts/Kontrolllisten.h"
#include "heatingcosts/ui/Listenvorschau.h"
#include "heatingcosts/ui/TForm_Buchen.h"
#include "heatingcosts/ui/TForm_a_laden.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

QWidget* TMainForm::baueImport()
{
    auto* s = new QWidget;
    s->setObjectName(QStringLiteral("ImportSeite"));
    auto* l = new QVBoxLayout(s);
    auto* heizung = new QGroupBox(QStringLiteral("Heizkosten"), s);
    auto* hl = new QVBoxLayout(heizung);
    // The caption follows the edition when the page is shown.
    m_dVorschau = knopf(heizung, QStringLiteral("Btn_Vorschau_D"), QString());
    m_dUebernehmen = knopf(heizung, QStringLiteral("Btn_Uebernehmen_D"), QStringLiteral("Abrechnungsdaten D-Satz übernehmen"));
    hl->addWidget(m_dVorschau, 0, Qt::AlignLeft);
    hl->addWidget(m_dUebernehmen, 0, Qt::AlignLeft);
    l->addWidget(heizung);
    m_wasser = new QGroupBox(QStringLiteral("Wasserkosten"), s);
    m_wasser->setObjectName(QStringLiteral("plWasserkosten"));
    auto* wl = new QVBoxLayout(m_wasser);
    m_wVorschau = knopf(m_wasser, QStringLiteral("Btn_Vorschau_W"), QStringLiteral("Vorschau der Abrechnungsdaten Wasser (W-Satz - DTTECW)"));
    m_wUebernehmen = knopf(m_wasser, QStringLiteral("Btn_Uebernehmen_W"), QStringLiteral("Abrechnungsdaten W-Satz übernehmen"));
    wl->addWidget(m_wVorschau, 0, Qt::AlignLeft);
    wl->addWidget(m_wUebernehmen, 0, Qt::AlignLeft);
    l->addWidget(m_wasser);
    l->addStretch();
    m_dUebernehmen->setEnabled(false);
    m_wUebernehmen->setEnabled(false);
    connect(m_dVorschau, &QPushButton::clicked, this, &TMainForm::Btn_Vorschau_DClick);
    connect(m_wVorschau, &QPushButton::clicked, this, &TMainForm::Btn_Vorschau_WClick);
    connect(m_dUebernehmen, &QPushButton::clicked, this, &TMainForm::Btn_Uebernehmen_DClick);
    connect(m_wUebernehmen, &QPushButton::clicked, this, &TMainForm::Btn_Uebernehmen_WClick);
    return s;
}

void TMainForm::importKnoepfe(bool vorschauD, bool vorschauW, bool uebernehmenD, bool uebernehmenW)
{
    m_dVorschau->setEnabled(vorschauD);
    m_wVorschau->setEnabled(vorschauW);
    m_dUebernehmen->setEnabled(uebernehmenD);
    m_wUebernehmen->setEnabled(uebernehmenW);
}

TForm_Buchen& TMainForm::buchen()
{
    if (!m_buchen)
        m_buchen = new TForm_Buchen(m_db, *m_warten, this);
    return *m_buchen;
}

void TMainForm::berichtZeigen(const std::shared_ptr<report::ReportDocument>& doc,
                              const std::function<void(const report::ReportDocument&)>& ersatz)
{
    if (ersatz) {
        ersatz(*doc);
        return;
    }
    Listenvorschau::zeigen(doc);
}

void TMainForm::Btn_Vorschau_DClick()
{
    importVorschauen(false);
}

void TMainForm::Btn_Vorschau_WClick()
{
    importVorschauen(true);
}

void TMainForm::importVorschauen(bool wasser)
{
    using Art = DWSatzLeser::Art;
    const Art art = wasser ? Art::W : Art::D;
    const ArgeDatei::Dialog dialog = wasser ? ArgeDatei::wSaetzeOeffnen() : ArgeDatei::dSaetzeOeffnen();
    const QString pfad = m_oeffnen ? m_oeffnen(dialog.titel, dialog.filter)
                                   : QFileDialog::getOpenFileName(this, dialog.titel, QString(), dialog.filter);
    if (pfad.isEmpty())
        return;
    QString meldung;
    if (!DWSatzLeser::dateinameErlaubt(art, pfad, &meldung)) {
        MsgDlg(meldung, MsgKind::Information);
        return;
    }
    auto ende = [this] {
        m_warten->hide();
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    };
    DWSatzLeser leser(m_db, art);
    QStringList zeilen;
    bool ok = false;
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QFile datei(pfad);
        if (!datei.open(QIODevice::ReadOnly))
            throw std::runtime_error(datei.errorString().toStdString());
        // Empty lines are dropped here: a record's number counts the remaining lines.
        zeilen = ASatzLeser::zeilen(datei.readAll());
        MsgDlg(QStringLiteral("Da es vorkommen kann, dass die von Ihrer Abrechnungsfirma gelieferten Daten\r"
                              "nicht dem ARGE-Standard entsprechen wird DVEXIM zunächst eine Überprüfung\r"
                              "durchführen und gegebenenfalls ein Fehlerprotokoll liefern."),
               MsgKind::Information);
        m_warten->zeigen();
        ok = leser.pruefen(zeilen, [this](int p, int m) { m_warten->setStand(p, m); });
        ende();
    } catch (const std::exception&) {
        ende();
        MsgDlg(DWSatzLeser::lesefehler(art), MsgKind::Information);
        return;
    }
    const Fehlerprotokoll::Texte protokoll = leser.protokoll().protokoll(wasser ? u'W' : u'D');
    if (!protokoll.titel.isEmpty()) {
        try {
            auto rows = std::make_shared<report::ReportRows>(Fehlerprotokoll::berichtZeilen(protokoll));
            berichtZeigen(std::make_shared<report::ReportDocument>(report::prepareReport(
                              Kontrolllisten::layout(Fehlerprotokoll::kTyp), Fehlerprotokoll::binder(rows),
                              report::ReportTexts{}, aktuelleBerichtsumgebung())),
                          protokollVorschau);
        } catch (const std::exception& e) {
            allgemeinerFehler(e);
            return;
        }
    }
    if (!ok)
        return; // nothing of a faulty file is stored
    int anzahl = 0;
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        UnitOfWork uow(m_db);
        anzahl = leser.speichern(zeilen, [](const QString& text, int hilfe) {
            // The message must be read: the waiting cursor does not stand over it.
            QApplication::restoreOverrideCursor();
            MsgDlg(text, MsgKind::Information, MsgButton::OK, hilfe);
            QApplication::setOverrideCursor(Qt::WaitCursor);
        });
        uow.commit();
        ende();
        auto rows = std::make_shared<report::ReportRows>(DWSatzLeser::vorschau(m_db, art));
        berichtZeigen(std::make_shared<report::ReportDocument>(report::prepareReport(
                          Kontrolllisten::layout(DWSatzLeser::typ(art)), DWSatzLeser::binder(rows, DWSatzLeser::summen(m_db, art)),
                          report::ReportTexts{}, aktuelleBerichtsumgebung())),
                      importVorschau);
    } catch (const std::exception&) {
        ende();
        fehler(wasser ? QStringLiteral("0037") : QStringLiteral("0036"), wasser ? QStringLiteral("Vorschau W") : QStringLiteral("Vorschau D"));
        return;
    }
    // Only one kind waits for its take-over at a time.
    if (wasser) {
        m_wUebernehmen->setEnabled(anzahl > 0);
        m_dVorschau->setEnabled(anzahl == 0);
    } else {
        m_dUebernehmen->setEnabled(anzahl > 0);
        if (!ArgeDatei::neuStd())
            m_wVorschau->setEnabled(anzahl == 0);
    }
}

void TMainForm::Btn_Uebernehmen_DClick()
{
    importUebernehmen(false);
}

void TMainForm::Btn_Uebernehmen_WClick()
{
    importUebernehmen(true);
}

void TMainForm::importUebernehmen(bool wasser)
{
    TForm_Buchen& b = buchen();
    b.setArt(wasser ? DWSatzLeser::Art::W : DWSatzLeser::Art::D);
    b.exec();
    // Taken over, refused or cancelled: a new take-over needs a new preview.
    importKnoepfe(true, true, false, false);
}

}
