// Script of the calculation note: the collapsible table of contents.
// A click on the expander of an entry opens or closes the sub-list of that entry.
function expandcontent(curobj, cid) {
  var liste = document.getElementById(cid);
  if (!liste) return;
  var ouverte = window.getComputedStyle(liste).display !== "none";
  liste.style.display = ouverte ? "none" : "block";
  curobj.className = ouverte ? "showstate" : "showstate ouvert";
}
