/*
 * cv.vantramenu.js - Vantra Menu, a multi-level, space-saving drop-down menu.
 *
 * A jQuery plug-in over the menu markup that the Vantra Menu page object publishes:
 *   <div id="ID" class="ID"><ul class="vantra-menu"><li><a>..</a><ul class="vantra-submenu">..</ul></li></ul></div>
 * It puts a back entry at the head of every sub-list and switches the classes vantra-subview and
 * vantra-subviewopen; the menu's style rules turn those classes into one visible level at a time.
 *
 * Start:  $('#ID').vantramenu({backText: 'back'});
 */
;(function ($, window) {
    'use strict';

    var DATA_KEY = 'vantramenu';
    var EVENT_CLICK = 'click.vantramenu';

    $.VantraMenu = function (options, element) {
        this.$el = $(element);
        this._init(options);
    };

    $.VantraMenu.defaults = {
        backText: 'back'
    };

    $.VantraMenu.prototype = {
        _init: function (options) {
            this.options = $.extend(true, {}, $.VantraMenu.defaults, options);
            this._config();
            this._initEvents();
        },

        _config: function () {
            this.$menu = this.$el.children('ul.vantra-menu');
            this.$menuitems = this.$menu.find('li').not('.vantra-back');
            var backText = this.options.backText;
            this.$el.find('ul.vantra-submenu').each(function () {
                var $submenu = $(this);
                // A second start replaces the entries of the first, so each list keeps exactly one.
                $submenu.children('li.vantra-back').remove();
                $submenu.prepend(createBackEntry(backText));
            });
            this.$back = this.$menu.find('li.vantra-back');
        },

        _initEvents: function () {
            var self = this;
            // Unbinding first keeps a second start from running every handler twice.
            this.$menuitems.off(EVENT_CLICK).on(EVENT_CLICK, function (event) {
                event.stopPropagation();
                var $item = $(this);
                if ($item.children('ul.vantra-submenu').length === 0) {
                    return; // a leaf: its link is followed
                }
                self.$menu.addClass('vantra-subview');
                $item.addClass('vantra-subviewopen');
                $item.parents('.vantra-subviewopen').first()
                    .removeClass('vantra-subviewopen').addClass('vantra-subview');
                return false;
            });
            this.$back.off(EVENT_CLICK).on(EVENT_CLICK, function () {
                var $back = $(this);
                $back.closest('ul.vantra-submenu').parent().removeClass('vantra-subviewopen');
                var $view = $back.parents('.vantra-subview').first();
                if ($view.is('li')) {
                    $view.addClass('vantra-subviewopen');
                }
                $view.removeClass('vantra-subview');
                return false;
            });
        },

        _resetMenu: function () {
            this.$menu.removeClass('vantra-subview');
            this.$menuitems.removeClass('vantra-subview vantra-subviewopen');
        }
    };

    // The back text is shown as text: markup in it never becomes part of the page.
    function createBackEntry(backText) {
        var $entry = $('<li class="vantra-back"><a href="#"></a></li>');
        $entry.children('a').text(backText);
        return $entry;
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
