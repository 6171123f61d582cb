'use strict';
// What a visitor and a screen reader get from a published menu at one moment.

// shown: captions of the entries on screen; focus: the name of whatever has focus (its aria-label, or
// else its text; "BODY" for the page itself); open: captions whose aria-expanded is true; closed: shown
// captions whose aria-expanded is false; tabStops: names of the shown entries in the tab order; live:
// the live region's text.
async function menuState(page, id = 'VantraMenu1') {
  return page.evaluate((menuId) => {
    const menu = document.getElementById(menuId);
    const caption = (a) => a.textContent.replace(/\s+/g, ' ').trim();
    const name = (element) => element.getAttribute('aria-label') || caption(element);
    const anchors = [...menu.querySelectorAll('a')];
    const shown = anchors.filter((a) => a.getClientRects().length > 0);
    const active = document.activeElement;
    return {
      shown: shown.map(caption),
      focus: active === document.body ? 'BODY' : name(active),
      open: anchors.filter((a) => a.getAttribute('aria-expanded') === 'true').map(caption),
      closed: shown.filter((a) => a.getAttribute('aria-expanded') === 'false').map(caption),
      tabStops: shown.filter((a) => a.tabIndex >= 0).map(name),
      live: menu.querySelector('[aria-live]').textContent,
    };
  }, id);
}

// A focusable control before and after the menu, so that Tab can move in and out of it.
async function addNeighbours(page, id = 'VantraMenu1') {
  await page.evaluate((menuId) => {
    const menu = document.getElementById(menuId);
    for (const [where, text] of [['beforebegin', 'Before'], ['afterend', 'After']]) {
      const button = document.createElement('button');
      button.textContent = text;
      menu.insertAdjacentElement(where, button);
    }
  }, id);
}

module.exports = { menuState, addNeighbours };
