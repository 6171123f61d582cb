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
 * Enter or Space (or the arrow key that points into the reading direction) opens an item's level,
 * Escape or the arrow key pointing back goes back one level, Up and Down arrow, Home and End move
 * within the shown level, typed letters move to the next entry whose caption begins with them, and
 * the menu is one tab stop. A polite live region tells which level is shown. At start-up the menu
 * opens at the entry that links to the page itself, marked with aria-current="page" and the class
 * vantra-current. In a right-to-left page the menu is mirrored, its arrow keys too. A level slides
 * in, unless the reader asks for reduced motion.
 *
 * Further options, all optional; a wording is a text with {placeholders}, or a function that is
 * given the values and returns the text:
 *   label         name of the landmark and of the top level            'Menu'
 *   backLabel     what a screen reader calls a back entry              '{backText} to {caption}'
 *   levelText     what it hears when a level is shown                  '{caption}, {count} items'
 *   levelTextOne  the same for a level of one entry                    '{caption}, {count} item'
 *   currentPage   open at, and mark, the entry of the page itself      true
 *   animate       slide a level in when it opens or closes             true
 *   levelTitle    show the opened entry's caption as the level's heading   false
 */
;(function ($, window) {
    'use strict';

    var DATA_KEY = 'vantramenu';
    var EVENTS = '.vantramenu';
    // Set on a list once its entries carry their roles and states for the latest start.
    var PREPARED = 'vantramenuPrepared';
    var STYLE_ID = 'vantramenu-style';
    var KEY = { ESCAPE: 27, SPACE: 32, END: 35, HOME: 36, LEFT: 37, UP: 38, RIGHT: 39, DOWN: 40 };
    var SLIDE_MS = 200;
    // Letters typed within this time of each other form one word to look for.
    var TYPE_AHEAD_MS = 500;
    var VISUALLY_HIDDEN = 'position:absolute;width:1px;height:1px;overflow:hidden;clip-path:inset(50%);white-space:nowrap';
    // What the module's own rules leave to the script: the focus ring (they take every outline away),
    // a mark of the current entry, long captions that wrap rather than widen the page, a menu that
    // never shows a sliding level outside itself, and arrows that forced colours would fill into boxes.
    var SHARED_RULES =
        '.vantra-menu li>a:focus-visible{outline:2px solid currentColor;outline-offset:-4px}' +
        '.vantra-menu li>a[aria-current=page]{text-decoration:underline}' +
        '.vantra-menu a,.vantra-title{overflow-wrap:anywhere}' +
        '[data-vantramenu]{overflow-x:clip}' +
        '@media (forced-colors:active){.vantra-menu li:after,.vantra-menu a:after{forced-color-adjust:none;' +
        'border-color:#0000!important;border-left-color:LinkText!important}}';
    var document = window.document;
    var startCount = 0;

    $.VantraMenu = function (options, element) {
        this.$el = $(element);
        this._number = ++startCount;
        this._idPrefix = element.id || 'vantramenu' + this._number;
        this._idCount = 0;
        this._init(options);
    };

    $.VantraMenu.defaults = {
        backText: 'back',
        label: 'Menu',
        backLabel: '{backText} to {caption}',
        levelText: '{caption}, {count} items',
        levelTextOne: '{caption}, {count} item',
        currentPage: true,
        animate: true,
        levelTitle: false
    };

    $.VantraMenu.prototype = {
        _init: function (options) {
            this.options = $.extend(true, {}, $.VantraMenu.defaults, options);
            this._startId = ++startCount;
            this._typed = '';
            this._finishSlide();
            this._config();
            this._initEvents();
        },

        _config: function () {
            var element = this.$el[0];
            // Read before the back entries go in, while the page's styles are still worked out.
            this._rtl = window.getComputedStyle(element).direction === 'rtl';
            this.$menu = this.$el.children('ul.vantra-menu');
            // A second start replaces the entries of the first, so each list keeps exactly one.
            if (this.$back) {
                this.$back.remove();
                $(element.querySelectorAll('li.vantra-title')).remove();
            }
            this.$back = $(addBackEntries(element, this.options.backText));
            element.setAttribute('data-vantramenu', this._number);
            this.$el.toggleClass('vantra-rtl', this._rtl);
            addStyle(STYLE_ID, SHARED_RULES);
            addStyle(this._idPrefix + '-style', this._ownRules());
            this._configAccessibility();
        },

        // Rules that follow this menu's own paddings and arrows: mirrored ones for a right-to-left
        // page, and the level title's.
        _ownRules: function () {
            var element = this.$el[0];
            var anchor = element.querySelector('li>a');
            if (!anchor || !(this._rtl || this.options.levelTitle)) {
                return '';
            }
            var at = '[data-vantramenu="' + this._number + '"]';
            var box = window.getComputedStyle(anchor);
            var rules = at + ' .vantra-title{padding:' + box.padding + ';color:' + box.color + ';font-weight:bold}';
            if (!this._rtl) {
                return rules;
            }
            at += '.vantra-rtl';
            var submenu = element.querySelector('ul.vantra-submenu');
            var back = submenu && backEntryOf(submenu);
            var backArrow = back ? window.getComputedStyle(back, ':after') : {};
            var opener = element.querySelector('li>a:not(:only-child)');
            var arrow = opener ? window.getComputedStyle(opener, ':after') : {};
            return rules +
                at + ' ul{text-align:right}' +
                at + ' li a,' + at + ' .vantra-title{padding-left:' + box.paddingRight + ';padding-right:' + box.paddingLeft + '}' +
                at + ' li.vantra-back>a{padding-left:' + box.paddingRight + ';padding-right:' +
                    (back ? window.getComputedStyle(back.firstChild).paddingLeft : box.paddingLeft) + '}' +
                at + ' li>a:not(:only-child):after{left:' + arrow.right + ';right:auto;margin-left:0;transform:rotate(180deg)}' +
                at + ' li.vantra-back:after{left:auto;right:' + backArrow.left + ';margin-left:0;margin-right:' +
                    backArrow.marginLeft + ';transform:none}';
        },

        _configAccessibility: function () {
            var element = this.$el[0];
            var menu = this.$menu[0];
            if (element.nodeName !== 'NAV') {
                element.setAttribute('role', 'navigation');
            }
            element.setAttribute('aria-label', this.options.label);
            this._addLiveRegion();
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
            this._finishSlide();
            // A pointer's click keeps the page where it is; a key's brings the new focus into view.
            var fromPointer = (event.originalEvent || event).detail > 0;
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
            if (event.altKey || event.ctrlKey || event.metaKey) {
                return;
            }
            var anchor = event.target;
            var item = this._itemAt(anchor);
            if (!item || anchorOf(item) !== anchor) {
                return;
            }
            this._finishSlide();
            var list = item.parentNode;
            var key = event.which;
            // Letters, and a blank inside a word being typed, look for an entry.
            var text = event.key || '';
            if (text.length === 1 && (key !== KEY.SPACE || this._typing(event.timeStamp))) {
                this._typeAhead(list, anchor, text, event.timeStamp);
                return false;
            }
            if (event.shiftKey) {
                return;
            }
            // The arrow keys follow the reading direction: the one pointing forward opens a level.
            if (this._rtl && (key === KEY.LEFT || key === KEY.RIGHT)) {
                key = key === KEY.LEFT ? KEY.RIGHT : KEY.LEFT;
            }
            switch (key) {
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
                this._moveFocus(list, anchor, key);
                return false;
            }
        },

        // Whatever brought focus to an entry, a later Tab back into the menu returns to it.
        _onFocusin: function (event) {
            var anchor = event.target;
            if (anchor === this._tabStop) {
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
            this._slide(submenu, true);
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
            this._slide(opener.parentNode, false);
        },

        // The level just shown moves in from the end side when it opens, from the start side when
        // the reader goes back; only its transform changes, so nothing around it is laid out again.
        _slide: function (list, forward) {
            var reduced = window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches;
            if (!this.options.animate || reduced || !list.animate) {
                return;
            }
            var from = 'translateX(' + (forward === this._rtl ? '-' : '') + '100%)';
            this._slideAnimation = list.animate([{ transform: from }, { transform: 'none' }],
                { duration: SLIDE_MS, easing: 'ease-out' });
        },

        // Whatever the reader does next acts on the menu as it stands at the end of the slide.
        _finishSlide: function () {
            if (this._slideAnimation) {
                this._slideAnimation.finish();
                this._slideAnimation = null;
            }
        },

        _moveFocus: function (list, anchor, key) {
            var entries = shownEntries(list);
            var at = entries.indexOf(anchor);
            var to = key === KEY.HOME ? 0 : key === KEY.END ? entries.length - 1 :
                key === KEY.UP ? Math.max(at - 1, 0) : Math.min(at + 1, entries.length - 1);
            if (entries[to]) {
                this._focusEntry(entries[to], false);
            }
        },

        _typing: function (time) {
            return this._typed !== '' && time - this._typedAt <= TYPE_AHEAD_MS;
        },

        // The next entry whose caption begins with the letters typed so far, round the level's end.
        // The same letter again steps on to the next entry of that letter.
        _typeAhead: function (list, anchor, text, time) {
            this._typed = (this._typing(time) ? this._typed : '') + folded(text);
            this._typedAt = time;
            var word = this._typed;
            var repeated = word.length > 1 && word.split(word.charAt(0)).join('') === '';
            var entries = shownEntries(list);
            var at = entries.indexOf(anchor);
            var step = repeated || word.length === 1 ? 1 : 0;
            word = repeated ? word.charAt(0) : word;
            for (var n = 0; n < entries.length; ++n) {
                var entry = entries[(at + step + n) % entries.length];
                if (folded(captionOfAnchor(entry)).indexOf(word) === 0) {
                    this._focusEntry(entry, false);
                    return;
                }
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
            if (this._tabStop && this._tabStop !== anchor) {
                this._tabStop.setAttribute('tabindex', '-1');
            }
            if (anchor) {
                anchor.setAttribute('tabindex', '0');
            }
            this._tabStop = anchor;
        },

        // Roles and states are set when a level is first shown, so start-up pays for the top level only.
        _prepareLevel: function (list) {
            if (list[PREPARED] === this._startId) {
                return;
            }
            list[PREPARED] = this._startId;
            for (var entry = list.firstElementChild; entry; entry = entry.nextElementSibling) {
                var anchor = entry.nodeName === 'LI' && anchorOf(entry);
                if (!anchor) {
                    continue;
                }
                anchor.setAttribute('tabindex', '-1');
                if (isBackEntry(entry)) {
                    anchor.setAttribute('role', 'button');
                    var caption = this._levelCaption(list.parentNode.parentNode);
                    anchor.setAttribute('aria-label', wording(this.options.backLabel,
                        { backText: this.options.backText, caption: caption }));
                    if (this.options.levelTitle) {
                        addLevelTitle(entry, captionOf(list.parentNode));
                    }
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
                var id = this._idPrefix + '-level-' + (++this._idCount);
                if (!document.getElementById(id)) {
                    submenu.id = id;
                }
            }
            return submenu.id;
        },

        _addLiveRegion: function () {
            if (this._liveRegion && this._liveRegion.parentNode === this.$el[0]) {
                return;
            }
            var region = document.createElement('div');
            region.className = 'vantra-status';
            region.setAttribute('role', 'status');
            region.setAttribute('aria-live', 'polite');
            region.setAttribute('aria-atomic', 'true');
            region.style.cssText = VISUALLY_HIDDEN;
            this.$el[0].appendChild(region);
            this._liveRegion = region;
        },

        _announce: function (list) {
            var count = entryAnchors(list).length - (backEntryOf(list) ? 1 : 0);
            var text = wording(count === 1 ? this.options.levelTextOne : this.options.levelText,
                { caption: this._levelCaption(list), count: count });
            // The same words twice in a row would not be read out again.
            if (this._liveRegion.textContent === text) {
                text += '\u00a0';
            }
            this._liveRegion.textContent = text;
        },

        // A second start moves the mark from the entry the first one marked, without looking for it.
        _markCurrentEntry: function (menu) {
            $(this._current).removeAttr('aria-current').removeClass('vantra-current');
            var current = this._current = this.options.currentPage ? findCurrentEntry(menu) : null;
            if (current) {
                current.setAttribute('aria-current', 'page');
                $(current).addClass('vantra-current');
            }
            return current;
        },

        // The level shown after start-up: the current entry's, at once and without the slide, unless
        // the menu already stands in a level of its own (a second start).
        _shownList: function (menu, current) {
            if (hasClass(menu, 'vantra-subview')) {
                var open = menu.querySelector('li.vantra-subviewopen');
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
            this._finishSlide();
            this.$menu.removeClass('vantra-subview');
            this.$menu.find('li').removeClass('vantra-subview vantra-subviewopen');
        }
    };

    // One prepared entry, cloned into every sub-list in one pass: far cheaper than parsing markup per
    // list. The back text is shown as text: markup in it never becomes part of the page. Its role and
    // states come when its level is first shown. Returns the entries.
    function addBackEntries(element, backText) {
        var template = document.createElement('li');
        var anchor = template.appendChild(document.createElement('a'));
        template.className = 'vantra-back';
        anchor.href = '#';
        anchor.textContent = backText;
        return [].map.call(element.querySelectorAll('ul.vantra-submenu'), function (submenu) {
            return submenu.insertAdjacentElement('afterbegin', template.cloneNode(true));
        });
    }

    // The opened entry's caption as the heading of its level, below the back entry; it is no entry
    // of its own, so the keys and the count of the level pass it by.
    function addLevelTitle(backEntry, caption) {
        var entry = document.createElement('li');
        var heading = document.createElement('div');
        entry.className = 'vantra-title';
        heading.setAttribute('role', 'heading');
        heading.setAttribute('aria-level', '2');
        heading.appendChild(document.createTextNode(caption));
        entry.appendChild(heading);
        backEntry.parentNode.insertBefore(entry, backEntry.nextSibling);
    }

    // Rules placed before every other style of the page, so that its own rules can still change them.
    function addStyle(id, rules) {
        var style = document.getElementById(id);
        if (!rules) {
            $(style).remove();
            return;
        }
        if (!style) {
            style = document.createElement('style');
            style.id = id;
            var head = document.head || document.documentElement;
            head.insertBefore(style, head.firstChild);
        }
        if (style.textContent !== rules) {
            style.textContent = rules;
        }
    }

    // The first entry, in document order, whose link leads to this very document. Resolving a link
    // is costly, so only the links that the browser picks by their written form are resolved: those
    // that hold the page's file name, or else begin with a query; on a folder's page (or its
    // index.html) those that hold "index.html" or a slash, or begin with a dot or a query.
    function findCurrentEntry(menu) {
        var here = pageAddress(document.URL);
        var name = here.slice(here.lastIndexOf('/') + 1);
        var forms = name ? ['*="' + name + '"', '^="?"'] : ['*="index.html"', '*="/"', '^="."', '^="?"'];
        // A name a link might spell otherwise (escaped, or not plain letters) leaves every link to the
        // browser. One selector whose alternatives test only the link costs less than a list of
        // selectors, each of which is matched against every element of the menu on its own.
        var selector = /^[\w\-.~!$&'()*+,;=:@]*$/.test(name) ? 'li>a:is([href' + forms.join('],[href') + '])' : 'li>a[href]';
        var anchors;
        try {
            anchors = menu.querySelectorAll(selector);
        } catch (error) {
            anchors = menu.querySelectorAll('li>a[href]'); // a browser that knows no :is()
        }
        for (var i = 0; i < anchors.length; ++i) {
            var anchor = anchors[i];
            if (!/^\s*(#|$)/.test(anchor.getAttribute('href')) && pageAddress(anchor.href) === here) {
                return anchor;
            }
        }
        return null;
    }

    // An address without its query and fragment: the same page, however it was reached. A folder
    // and its index.html are the same page.
    function pageAddress(url) {
        return url.split(/[?#]/)[0].replace(/\/index\.html$/, '/');
    }

    function hasClass(element, name) {
        return element.classList.contains(name);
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

    function shownEntries(list) {
        return entryAnchors(list).filter(function (anchor) {
            return anchor.getClientRects().length > 0;
        });
    }

    // The entry that a level opens with: its first item, after the back entry.
    function firstEntry(list) {
        var anchors = entryAnchors(list);
        return anchors[backEntryOf(list) && anchors.length > 1 ? 1 : 0] || null;
    }

    function captionOfAnchor(anchor) {
        return anchor.textContent.replace(/\s+/g, ' ').trim();
    }

    function captionOf(item) {
        var anchor = anchorOf(item);
        return anchor ? captionOfAnchor(anchor) : '';
    }

    // A text as type-ahead compares it: without letter case and accents.
    function folded(text) {
        return text.normalize('NFD').replace(/[\u0300-\u036f]/g, '').toLowerCase();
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
