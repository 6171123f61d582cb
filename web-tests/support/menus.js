'use strict';
// Menus that the browser tests publish beside the sample, in the form settingsBlock() takes.

// Three levels, icons at every level, leaves that link to pages of the site.
const THREE_LEVELS_WITH_ICONS = [
  { text: 'Home', url: 'home.html', icon: 'home' },
  {
    text: 'Products',
    icon: 'cube',
    children: [
      {
        text: 'Software',
        icon: 'code',
        children: [
          { text: 'Editor', url: 'editor.html', icon: 'pencil' },
          { text: 'Compiler', url: 'compiler.html' },
        ],
      },
      { text: 'Hardware', icon: 'desktop', children: [{ text: 'Laptop', url: 'laptop.html', icon: 'laptop' }] },
      { text: 'Manual', url: 'manual.html', icon: 'book' },
    ],
  },
  { text: 'Contact', url: 'contact.html', icon: 'envelope' },
];

// Links that name the page they are published on in several ways, and some that never count.
const LINKS_TO_ITSELF = [
  { text: 'Home', url: 'home.html' },
  {
    text: 'Guides',
    children: [
      { text: 'Intro', url: '#intro' },
      { text: 'Setup', url: 'other.html#install' },
      {
        text: 'Deep',
        children: [
          { text: 'Folder', url: './' },
          { text: 'Other', url: 'other.html' },
        ],
      },
    ],
  },
  { text: 'About', url: 'about.html' },
  { text: 'Prices', url: 'price list.html?' },
];

module.exports = { THREE_LEVELS_WITH_ICONS, LINKS_TO_ITSELF };
