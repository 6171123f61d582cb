'use strict';
// Writes a menu object's settings block in the module's stored form (version 101), so that a test
// can publish menus the sample does not hold: icons, file links, targets, breakpoint sizes.

class CBlockWriter {
  constructor() {
    this.chunks = [];
  }
  int32(value) {
    const bytes = Buffer.alloc(4);
    bytes.writeInt32LE(value | 0);
    this.chunks.push(bytes);
  }
  count(value) {
    if (value < 0xffff) {
      const bytes = Buffer.alloc(2);
      bytes.writeUInt16LE(value);
      this.chunks.push(bytes);
    } else {
      const bytes = Buffer.alloc(6);
      bytes.writeUInt16LE(0xffff);
      bytes.writeUInt32LE(value, 2);
      this.chunks.push(bytes);
    }
  }
  string(text) {
    const characters = Buffer.from(text, 'utf16le');
    const length = characters.length / 2;
    const header = [0xff, 0xfe, 0xff];
    if (length < 0xff) header.push(length);
    else if (length < 0xfffe) header.push(0xff, length & 0xff, length >> 8);
    else throw new Error('strings this long are not needed here');
    this.chunks.push(Buffer.from(header), characters);
  }
  item({ text = '', url = '', target = '', icon = '', children = [] }) {
    for (const field of [text, url, target, icon, '']) this.string(field);
    this.int32(1);
    this.items(children);
  }
  items(list) {
    this.count(list.length);
    for (const entry of list) this.item(entry);
  }
  bytes() {
    return Buffer.concat(this.chunks);
  }
}

const DEFAULT_STYLE = {
  fontName: 'Arial',
  fontSize: 10,
  fontStyle: 0,
  crText: 0xffffff,
  crTextHover: 0x000000,
  crBackground: 0x424242,
  crBackgroundHover: 0xa9a9a9,
  paddingLeft: 20,
  paddingTop: 15,
  paddingRight: 20,
  paddingBottom: 15,
  backText: 'back',
};

// items: [{text, url, target, icon, children}]; breakpoints: {"2": "16"} adds to "-1" = the font size.
function settingsBlock(items, style = {}, breakpoints = {}) {
  const s = { ...DEFAULT_STYLE, ...style };
  const w = new CBlockWriter();
  w.int32(101);
  w.int32(0);
  w.items(items);
  w.string(s.fontName);
  for (const value of [s.fontSize, 0, s.crText, s.crTextHover, s.crBackground, s.crBackgroundHover, s.fontStyle, 2,
    s.paddingLeft, s.paddingTop, s.paddingRight, s.paddingBottom]) {
    w.int32(value);
  }
  w.string('Menu');
  w.string(s.backText);
  w.int32(0);
  w.int32(0x424242);
  const entries = Object.entries({ '-1': String(s.fontSize), ...breakpoints });
  w.count(entries.length);
  for (const [key, value] of entries) {
    w.string(key);
    w.string(value);
  }
  return w.bytes();
}

// A menu of n items in the same shape at every size: top-level items with 9 children of 10 leaves each.
function wideMenu(itemCount) {
  const tops = [];
  for (let t = 0; t < itemCount / 100; ++t) {
    const children = [];
    for (let c = 0; c < 9; ++c) {
      const leaves = [];
      for (let l = 0; l < 10; ++l) leaves.push({ text: `Leaf ${t}.${c}.${l}`, url: `page${l}.html` });
      children.push({ text: `Branch ${t}.${c}`, children: leaves });
    }
    tops.push({ text: `Top ${t}`, children });
  }
  return tops;
}

module.exports = { settingsBlock, wideMenu };
