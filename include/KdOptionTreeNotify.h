/* Notifications that the option tree sends to its owner window as WM_NOTIFY, and the tree's option bits.
   Plain C declarations so that any host can include them. */
#ifndef KD_OPTION_TREE_NOTIFY_H
#define KD_OPTION_TREE_NOTIFY_H

#include <windows.h>

#ifdef __cplusplus
class COptionTreeItem;
#else
typedef struct COptionTreeItem COptionTreeItem;
#endif

/* Option bits of a tree, given when it is created. */
#define OTO_INFOPANE        0x00000001u /* description pane under the rows */
#define OTO_NOTIFY          0x00000002u /* notifications are delivered */
#define OTO_INFOPLACEHOLDER 0x00000004u /* the pane shows a hint while no row has the focus */
#define OTO_SHADEDMARGIN    0x00000008u /* expand-box margin shaded while the tree is enabled */
#define OTO_SHADEDTOPLEVEL  0x00000010u /* top-level rows shaded */

/* Notification codes (NMHDR code). The vetoable ones are refused by a non-zero result. */
#define OTN_ITEMINSERTED  (-1101)
#define OTN_ITEMDELETED   (-1102) /* item NULL: every row is being deleted */
#define OTN_ITEMCOMMITTED (-1105)
#define OTN_FOCUSCHANGED  (-1107) /* item NULL: no row has the focus */
#define OTN_ITEMEXPANDING (-1108) /* vetoable */
#define OTN_SPLITTERDRAG  (-1109) /* vetoable; item NULL */
#define OTN_EDITSTARTING  (-1110) /* vetoable */

/* Lives on the sender's stack for the duration of the WM_NOTIFY call only. */
typedef struct tagNMOPTIONTREE
{
    NMHDR hdr;
    COptionTreeItem* item;
} NMOPTIONTREE, *LPNMOPTIONTREE;

#endif /* KD_OPTION_TREE_NOTIFY_H */
