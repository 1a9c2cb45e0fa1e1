#include "correspondence/ui/OrdnerDialogeFenster.h"

#include "core/Messages.h"
#include "correspondence/ui/TTree_NeuDlg.h"
#include "correspondence/ui/TTree_RenameDlg.h"
#include "correspondence/ui/TTree_VerschiebenDlg.h"

namespace domv {

OrdnerDialogeFenster::OrdnerDialogeFenster(Database& db, QWidget* parent)
    : m_db(db)
    , m_parent(parent)
{
}

void OrdnerDialogeFenster::umbenennen(Ordnerbaum::Art art, int nr, OrdnerbaumModell& aufrufer)
{
    TTree_RenameDlg dlg(m_db, art, nr, &aufrufer, m_parent);
    dlg.exec();
}

std::optional<QString> OrdnerDialogeFenster::neuerOrdner(const QString& hauptgruppe)
{
    TTree_NeuDlg dlg(m_parent);
    dlg.zeigen(TTree_NeuDlg::Teil::Ordner, hauptgruppe);
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return dlg.ordnerName();
}

std::optional<std::pair<QString, QString>> OrdnerDialogeFenster::neueHauptgruppe()
{
    TTree_NeuDlg dlg(m_parent);
    dlg.zeigen(TTree_NeuDlg::Teil::Hauptgruppe);
    if (dlg.exec() != mrYes)
        return std::nullopt;
    return std::make_pair(dlg.gruppenName(), dlg.ordnerName());
}

std::optional<OrdnerZeile> OrdnerDialogeFenster::verschieben(Ordnerbaum::Art art, int von)
{
    TTree_VerschiebenDlg dlg(m_db, art, von, m_parent);
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return dlg.ziel();
}

}
