#include "heatingcosts/ui/TVXQRDPrWasDlg.h"
#include "heatingcosts/ui/Knopfleiste.h"
#include "heatingcosts/ui/Listenvorschau.h"

#include "core/Messages.h"
#include "core/TVars.h"
#include "core/report/ReportDocument.h"
#include "core/ui/Berichtsumgebung.h"
#include "core/ui/DialogParts.h"
#include "core/ui/TPreviewForm.h"
#include "heatingcosts/Kontrolllisten.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

namespace {
// The two check lists, costs first, prepared on their fixed layouts.
std::vector<std::shared_ptr<report::ReportDocument>> kontrolllisten(Database& db, const QList<int>& haeuser)
{
    std::vector<std::shared_ptr<report::ReportDocument>> out;
    for (const QString& typ : {Kontrolllisten::kTypKosten, Kontrolllisten::kTypWohn}) {
        auto zeilen = std::make_shared<report::ReportRows>(typ == Kontrolllisten::kTypKosten ? Kontrolllisten::kosten(db, haeuser)
                                                                                             : Kontrolllisten::wohn(db, haeuser));
        out.push_back(std::make_shared<report::ReportDocument>(report::prepareReport(
            Kontrolllisten::layout(typ), Kontrolllisten::binder(zeilen), report::ReportTexts{}, aktuelleBerichtsumgebung())));
    }
    return out;
}
}

TVXQRDPrWasDlg::TVXQRDPrWasDlg(Database& db, QList<int> haeuser, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_haeuser(std::move(haeuser))
{
    setObjectName(QStringLiteral("VXQRDPrWasDlg"));
    setWindowTitle(QStringLiteral("Übergabeprotokoll drucken"));
    auto* lay = new QVBoxLayout(this);
    auto* leiste = new QHBoxLayout;
    auto knopf = [&](const QString& name, const QString& text, const QString& taste) {
        return Knopfleiste::knopf(this, leiste, name, text, taste);
    };
    m_drucken = knopf(QStringLiteral("OKBtn"), QStringLiteral("&Drucken"), QStringLiteral("Ctrl+D"));
    m_vorschau = knopf(QStringLiteral("BtnVorschau"), QStringLiteral("&Vorschau"), QStringLiteral("Ctrl+V"));
    m_weiter = knopf(QStringLiteral("BtnWeiter"), QStringLiteral("&Weiter"), QStringLiteral("Ctrl+W"));
    m_abbruch = knopf(QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"), QStringLiteral("Ctrl+A"));
    leiste->addStretch();
    lay->addLayout(leiste);
    auto* hinweis = new QLabel(QStringLiteral("Die Kontrolllisten der Kosten und der Nutzer dienen nur Ihrer Information; sie "
                                              "werden nicht an die Abrechnungsfirma gesendet.\n\n"
                                              "Mit \"Weiter\" werden die Daten für die Abrechnungsfirma gespeichert."),
                               this);
    hinweis->setWordWrap(true);
    lay->addWidget(hinweis, 1);
    connect(m_drucken, &QPushButton::clicked, this, &TVXQRDPrWasDlg::OKBtnClick);
    connect(m_vorschau, &QPushButton::clicked, this, &TVXQRDPrWasDlg::BtnVorschauClick);
    connect(m_weiter, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_abbruch, &QPushButton::clicked, this, &QDialog::reject);
    DialogParts::helpKey(this, 38);
    setFixedSize(420, 170);
    TVars::ApplyVistaLook(this);
}

void TVXQRDPrWasDlg::OKBtnClick()
{
    try {
        for (const auto& doc : kontrolllisten(m_db, m_haeuser)) {
            if (druckSenke) {
                druckSenke(*doc);
                continue;
            }
            QPrinter printer(QPrinter::HighResolution);
            printer.setFullPage(true);
            printer.setDocName(doc->title);
            if (!doc->paint(printer)) {
                MsgDlg(QStringLiteral("Der Bericht konnte nicht gedruckt werden. Bitte prüfen Sie den Drucker."), MsgKind::Error);
                return;
            }
        }
    } catch (const std::exception& e) {
        MsgDlg(QString::fromUtf8(e.what()), MsgKind::Error);
    }
}

void TVXQRDPrWasDlg::BtnVorschauClick()
{
    try {
        for (const auto& doc : kontrolllisten(m_db, m_haeuser)) {
            // The unit list follows when the cost list's preview is closed.
            Listenvorschau::zeigen(doc);
        }
    } catch (const std::exception& e) {
        MsgDlg(QString::fromUtf8(e.what()), MsgKind::Error);
    }
}

}
