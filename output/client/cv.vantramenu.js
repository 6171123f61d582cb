/*
 * cv.vantramenu.js - Vantra Menu, a multi-level, space-saving drop-down menu.
 *
 * A jQuery plug-in over the menu markup that the Vantra Menu page object publishes:
 *   <div id="ID" class="ID"><ul class="vantra-menu"><li><a>..</a><ul class="vantra-submenu">..</ul></li></ul></div>
 * It puts a back entry at the head of every sub-list and switches the classes vantra-subview and
 * vantra-subviewopen; the menu's style rules turn those classes into one visible level at a time.
 *
 * Start:  $('#ID').vantramenu({backText: 'back'});
 *
 * For keyboard and screen-reader users the menu is a navigation landmark of disclosure buttons:
 * Enter or Space (or Right arrow) opens an item's level, Escape or Left arrow goes back one level,
 * Up and Down arrow, Home and End move within the shown level, and the menu is one tab stop. A polite
 * live region tells which level is shown. At start-up the menu opens at the entry that links to the
 * page itself, marked with aria-current="page" and the class vantra-current.
 *
 * Further options, all optional; a wording is a text with {placeholders}, or a function that is
 * given the values and returns the text:
 *   label         name of the landmark and of the top level            'Menu'
 *   backLabel     what a screen reader calls a back entry              '{backText} to {caption}'
 *   levelText     what it hears when a level is shown                  '{caption}, {count} items'
 *   levelTextOne  the same for a level of one entry                    '{caption}, {count} item'
 *   currentPage   open at, and mark, the entry of the page itself      true
 */
;(function ($, window) {
    'use strict';

    var DATA_KEY = 'vantramenu';
    var EVENTS = '.vantramenu';
    // Set on a list once its entries carry their roles and states for the latest start.
    var PREPARED = 'vantramenuPrepared';
    var FOCUS_STYLE_ID = 'vantramenu-focus-style';
    var KEY = { ESCAPE: 27, SPACE: 32, END: 35, HOME: 36, LEFT: 37, UP: 38, RIGHT: 39, DOWN: 40 };
    var VISUALLY_HIDDEN = 'position: absolute; width: 1px; height: 1px; margin: -1px; padding: 0; border: 0; ' +
        'overflow: hidden; clip: rect(0 0 0 0); clip-path: inset(50%); white-space: nowrap;';
    var document = window.document;
    var startCount = 0;

    $.VantraMenu = function (options, element) {
        this.$el = $(element);
        this.idPrefix = element.id || 'vantramenu' + (startCount + 1);
        this.idCount = 0;
        this._init(options);
    };

    $.VantraMenu.defaults = {
        backText: 'back',
        label: 'Menu',
        backLabel: '{backText} to {caption}',
        levelText: '{caption}, {count} items',
        levelTextOne: '{caption}, {count} item',
        currentPage: true
    };

    $.VantraMenu.prototype = {
        _init: function (options) {
            this.options = $.extend(true, {}, $.VantraMenu.defaults, options);
            this.startId = ++startCount;
            this._config();
            this._initEvents();
        },

        _config: function () {
            var element = this.$el[0];
            this.$menu = this.$el.children('ul.vantra-menu');
            // A second start replaces the entries of the first, so each list keeps exactly one.
            $(element.querySelectorAll('ul.vantra-submenu > li.vantra-back')).remove();
            this.$menuitems = this.$menu.find('li');
            addBackEntries(element, this.options.backText);
            this.$back = this.$menu.find('li.vantra-back');
            this._configAccessibility();
        },

        _configAccessibility: function () {
            var element = this.$el[0];
            var menu = this.$menu[0];
            if (element.nodeName !== 'NAV') {
                element.setAttribute('role', 'navigation');
            }
            element.setAttribute('aria-label', this.options.label);
            this._addLiveRegion();
            addFocusStyle();
            if (!menu) {
                return;
            }
            var current = this._markCurrentEntry(menu);
            var shown = this._shownList(menu, current);
            this._prepareLevel(shown);
            this._setTabStop(current && current.parentNode.parentNode === shown ? current : firstEntry(shown));
        },

        _initEvents: function () {
            var self = this;
            // One handler of each kind for the whole menu, so that start-up costs nothing per item;
            // unbinding first keeps a second start from running every handler twice.
            this.$el.off(EVENTS)
                .on('click' + EVENTS, function (event) {
                    return self._onClick(event);
                })
                .on('keydown' + EVENTS, function (event) {
                    return self._onKeydown(event);
                })
                .on('focusin' + EVENTS, function (event) {
                    self._onFocusin(event);
                });
        },

        _onClick: function (event) {
            var item = this._itemAt(event.target);
            if (!item) {
                return;
            }
            event.stopPropagation();
            // A pointer's click keeps the page where it is; a key's brings the new focus into view.
            var fromPointer = event.originalEvent ? event.originalEvent.detail > 0 : false;
            if (isBackEntry(item)) {
                this._goBack(item, fromPointer);
                return false;
            }
            if (!subListOf(item)) {
                return; // a leaf: its link is followed
            }
            if (!isOpen(item)) {
                this._openLevel(item, fromPointer);
            }
            return false;
        },

        _onKeydown: function (event) {
            if (event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) {
                return;
            }
            var anchor = event.target;
            var item = this._itemAt(anchor);
            if (!item || anchorOf(item) !== anchor) {
                return;
            }
            var list = item.parentNode;
            switch (event.which) {
            case KEY.SPACE:
                if (isBackEntry(item)) {
                    this._goBack(item, false);
                } else if (subListOf(item)) {
                    this._openLevel(item, false);
                } else {
                    return; // a leaf is a link, which Space does not follow
                }
                return false;
            case KEY.RIGHT:
                if (isBackEntry(item) || !subListOf(item)) {
                    return;
                }
                this._openLevel(item, false);
                return false;
            case KEY.LEFT:
            case KEY.ESCAPE:
                if (!backEntryOf(list)) {
                    return; // at the top level Escape stays the page's
                }
                this._goBack(backEntryOf(list), false);
                return false;
            case KEY.UP:
            case KEY.DOWN:
            case KEY.HOME:
            case KEY.END:
                this._moveFocus(list, anchor, event.which);
                return false;
            }
        },

        // Whatever brought focus to an entry, a later Tab back into the menu returns to it.
        _onFocusin: function (event) {
            var anchor = event.target;
            if (anchor === this.tabStop) {
                return;
            }
            var item = this._itemAt(anchor);
            if (item && anchorOf(item) === anchor) {
                this._prepareLevel(item.parentNode);
                this._setTabStop(anchor);
            }
        },

        // The item or back entry of this menu that a node lies in.
        _itemAt: function (node) {
            var element = this.$el[0];
            for (var item = null; node && node !== element; node = node.parentNode) {
                if (node.nodeName === 'LI') {
                    item = item || node;
                } else if (node.parentNode === element && node.nodeName === 'UL' && hasClass(node, 'vantra-menu')) {
                    return item;
                }
            }
            return null;
        },

        _openLevel: function (item, fromPointer) {
            var $item = $(item);
            this.$menu.addClass('vantra-subview');
            $item.addClass('vantra-subviewopen');
            $item.parents('.vantra-subviewopen').first()
                .removeClass('vantra-subviewopen').addClass('vantra-subview');
            var anchor = anchorOf(item);
            if (anchor) {
                anchor.setAttribute('aria-expanded', 'true');
            }
            var submenu = subListOf(item);
            this._prepareLevel(submenu);
            this._focusEntry(firstEntry(submenu), fromPointer);
            this._announce(submenu);
        },

        _goBack: function (backEntry, fromPointer) {
            var $back = $(backEntry);
            var $opener = $back.closest('ul.vantra-submenu').parent();
            $opener.removeClass('vantra-subviewopen');
            var $view = $back.parents('.vantra-subview').first();
            if ($view.is('li')) {
                $view.addClass('vantra-subviewopen');
            }
            $view.removeClass('vantra-subview');
            var opener = $opener[0];
            var anchor = opener && anchorOf(opener);
            if (!anchor) {
                return;
            }
            anchor.setAttribute('aria-expanded', 'false');
            this._prepareLevel(opener.parentNode);
            this._focusEntry(anchor, fromPointer);
            this._announce(opener.parentNode);
        },

        _moveFocus: function (list, anchor, key) {
            var entries = $.grep(entryAnchors(list), isRendered);
            var at = $.inArray(anchor, entries);
            var to = key === KEY.HOME ? 0 : key === KEY.END ? entries.length - 1 :
                key === KEY.UP ? Math.max(at - 1, 0) : Math.min(at + 1, entries.length - 1);
            if (entries[to]) {
                this._focusEntry(entries[to], false);
            }
        },

        _focusEntry: function (anchor, preventScroll) {
            if (anchor) {
                this._setTabStop(anchor);
                anchor.focus({ preventScroll: preventScroll });
            }
        },

        // Only one entry of the shown level is in the page's tab order: the one focused last.
        _setTabStop: function (anchor) {
            if (this.tabStop && this.tabStop !== anchor) {
                this.tabStop.setAttribute('tabindex', '-1');
            }
            if (anchor) {
                anchor.setAttribute('tabindex', '0');
            }
            this.tabStop = anchor;
        },

        // Roles and states are set when a level is first shown, so start-up pays for the top level only.
        _prepareLevel: function (list) {
            if (list[PREPARED] === this.startId) {
                return;
            }
            list[PREPARED] = this.startId;
            for (var entry = list.firstElementChild; entry; entry = entry.nextElementSibling) {
                var anchor = entry.nodeName === 'LI' && anchorOf(entry);
                if (!anchor) {
                    continue;
                }
                anchor.setAttribute('tabindex', '-1');
                if (isBackEntry(entry)) {
                    anchor.setAttribute('aria-label', wording(this.options.backLabel,
                        { backText: this.options.backText, caption: this._levelCaption(list.parentNode.parentNode) }));
                    continue;
                }
                hideIcon(anchor);
                var submenu = subListOf(entry);
                if (submenu) {
                    anchor.setAttribute('role', 'button');
                    anchor.setAttribute('aria-controls', this._idOf(submenu));
                    anchor.setAttribute('aria-expanded', isOpen(entry) ? 'true' : 'false');
                }
            }
        },

        _levelCaption: function (list) {
            return hasClass(list, 'vantra-submenu') ? captionOf(list.parentNode) : this.options.label;
        },

        _idOf: function (submenu) {
            while (!submenu.id) {
                var id = this.idPrefix + '-level-' + (++this.idCount);
                if (!document.getElementById(id)) {
                    submenu.id = id;
                }
            }
            return submenu.id;
        },

        _addLiveRegion: function () {
            if (this.liveRegion && this.liveRegion.parentNode === this.$el[0]) {
                return;
            }
            var region = document.createElement('div');
            region.className = 'vantra-status';
            region.setAttribute('role', 'status');
            region.setAttribute('aria-live', 'polite');
            region.setAttribute('aria-atomic', 'true');
            region.style.cssText = VISUALLY_HIDDEN;
            this.$el[0].appendChild(region);
            this.liveRegion = region;
        },

        _announce: function (list) {
            var count = entryAnchors(list).length - (backEntryOf(list) ? 1 : 0);
            var text = wording(count === 1 ? this.options.levelTextOne : this.options.levelText,
                { caption: this._levelCaption(list), count: count });
            // The same words twice in a row would not be read out again.
            if (this.liveRegion.textContent === text) {
                text += '\u00a0';
            }
            this.liveRegion.textContent = text;
        },

        _markCurrentEntry: function (menu) {
            $(menu).find('a.vantra-current').removeClass('vantra-current').removeAttr('aria-current');
            var current = this.options.currentPage ? findCurrentEntry(menu) : null;
            if (current) {
                current.setAttribute('aria-current', 'page');
                $(current).addClass('vantra-current');
            }
            return current;
        },

        // The level shown after start-up: the current entry's, at once and without the slide, unless
        // the menu already stands in a level of its own (a second start).
        _shownList: function (menu, current) {
            if ($(menu).hasClass('vantra-subview')) {
                var open = $(menu).find('li.vantra-subviewopen')[0];
                return (open && subListOf(open)) || menu;
            }
            var list = current ? current.parentNode.parentNode : menu;
            if (list === menu) {
                return menu;
            }
            var $opener = $(list.parentNode);
            var $outer = $opener.parentsUntil(menu, 'li');
            this.$menu.addClass('vantra-subview');
            $opener.addClass('vantra-subviewopen');
            $outer.addClass('vantra-subview');
            $opener.add($outer).each(function () {
                var anchor = anchorOf(this);
                if (anchor) {
                    anchor.setAttribute('aria-expanded', 'true');
                }
            });
            return list;
        },

        _resetMenu: function () {
            this.$menu.removeClass('vantra-subview');
            this.$menuitems.removeClass('vantra-subview vantra-subviewopen');
        }
    };

    // One prepared entry, cloned into every sub-list: far cheaper than parsing markup per list.
    function addBackEntries(element, backText) {
        var template = createBackEntry(backText);
        var submenus = element.querySelectorAll('ul.vantra-submenu');
        for (var i = 0; i < submenus.length; ++i) {
            submenus[i].insertBefore(template.cloneNode(true), submenus[i].firstChild);
        }
    }

    // The back text is shown as text: markup in it never becomes part of the page.
    function createBackEntry(backText) {
        var entry = document.createElement('li');
        var anchor = document.createElement('a');
        entry.className = 'vantra-back';
        anchor.setAttribute('href', '#');
        anchor.setAttribute('role', 'button');
        anchor.setAttribute('tabindex', '-1');
        anchor.appendChild(document.createTextNode(backText));
        entry.appendChild(anchor);
        return entry;
    }

    // The module's rules take the outline away from every entry; keyboard users get one back, and
    // pointer users, for whom :focus-visible does not match, still see none.
    function addFocusStyle() {
        if (document.getElementById(FOCUS_STYLE_ID)) {
            return;
        }
        var style = document.createElement('style');
        style.id = FOCUS_STYLE_ID;
        style.appendChild(document.createTextNode(
            '.vantra-menu li > a:focus-visible { outline: 2px solid currentColor; outline-offset: -4px; }'));
        var head = document.head || document.documentElement;
        head.insertBefore(style, head.firstChild);
    }

    // The first entry, in document order, whose link leads to this very document.
    function findCurrentEntry(menu) {
        var here = pageAddress(document.URL);
        var anchors = menu.querySelectorAll('li > a[href]:not([href^="#"])');
        for (var i = 0; i < anchors.length; ++i) {
            var anchor = anchors[i];
            var link = anchor.getAttribute('href');
            if (!/^\s*(#|$)/.test(link) && pageAddress(anchor.href) === here) {
                return anchor;
            }
        }
        return null;
    }

    // An address without its fragment; a folder and its index.html are the same page.
    function pageAddress(url) {
        var end = url.indexOf('#');
        url = end < 0 ? url : url.slice(0, end);
        var query = url.indexOf('?');
        var path = query < 0 ? url : url.slice(0, query);
        if (/\/index\.html$/.test(path)) {
            return path.slice(0, -'index.html'.length) + url.slice(path.length);
        }
        return url;
    }

    function hasClass(element, name) {
        return (' ' + element.className + ' ').indexOf(' ' + name + ' ') >= 0;
    }

    function isBackEntry(item) {
        return hasClass(item, 'vantra-back');
    }

    function isOpen(item) {
        return hasClass(item, 'vantra-subviewopen') || hasClass(item, 'vantra-subview');
    }

    function childOf(element, test) {
        for (var child = element.firstElementChild; child; child = child.nextElementSibling) {
            if (test(child)) {
                return child;
            }
        }
        return null;
    }

    function anchorOf(item) {
        return childOf(item, function (child) {
            return child.nodeName === 'A';
        });
    }

    function subListOf(item) {
        return childOf(item, function (child) {
            return child.nodeName === 'UL' && hasClass(child, 'vantra-submenu');
        });
    }

    function backEntryOf(list) {
        var first = list.firstElementChild;
        return hasClass(list, 'vantra-submenu') && first && isBackEntry(first) ? first : null;
    }

    function entryAnchors(list) {
        var anchors = [];
        for (var entry = list.firstElementChild; entry; entry = entry.nextElementSibling) {
            var anchor = entry.nodeName === 'LI' && anchorOf(entry);
            if (anchor) {
                anchors.push(anchor);
            }
        }
        return anchors;
    }

    // The entry that a level opens with: its first item, after the back entry.
    function firstEntry(list) {
        var anchors = entryAnchors(list);
        return anchors[backEntryOf(list) && anchors.length > 1 ? 1 : 0] || null;
    }

    function isRendered(element) {
        return element.getClientRects().length > 0;
    }

    function captionOf(item) {
        var anchor = anchorOf(item);
        return anchor ? $.trim(anchor.textContent.replace(/\s+/g, ' ')) : '';
    }

    // The glyph of an icon is a private character that a screen reader would read out or stumble on.
    function hideIcon(anchor) {
        var icon = anchor.firstElementChild;
        if (icon && icon.nodeName === 'I' && hasClass(icon, 'fa')) {
            icon.setAttribute('aria-hidden', 'true');
        }
    }

    // A wording option: a text with {placeholders}, or a function that makes the text from the values.
    function wording(template, values) {
        if ($.isFunction(template)) {
            return String(template(values));
        }
        return String(template).replace(/\{(\w+)\}/g, function (placeholder, name) {
            return Object.prototype.hasOwnProperty.call(values, name) ? String(values[name]) : placeholder;
        });
    }

    function logError(message) {
        if (window.console) {
            window.console.error(message);
        }
    }

    // Only functions of the menu itself count as methods, never those every object inherits.
    function isPublicMethod(name) {
        var prototype = $.VantraMenu.prototype;
        return name.charAt(0) !== '_' && Object.prototype.hasOwnProperty.call(prototype, name) &&
            $.isFunction(prototype[name]);
    }

    $.fn.vantramenu = function (options) {
        if (typeof options === 'string') {
            var args = Array.prototype.slice.call(arguments, 1);
            this.each(function () {
                var instance = $.data(this, DATA_KEY);
                if (!instance) {
                    logError("cannot call methods on vantramenu prior to initialization; " +
                        "attempted to call method '" + options + "'");
                    return;
                }
                if (!isPublicMethod(options)) {
                    logError("no such method '" + options + "' for vantramenu instance");
                    return;
                }
                instance[options].apply(instance, args);
            });
        } else {
            this.each(function () {
                var instance = $.data(this, DATA_KEY);
                if (instance) {
                    instance._init();
                } else {
                    $.data(this, DATA_KEY, new $.VantraMenu(options, this));
                }
            });
        }
        return this;
    };
})(jQuery, window);
