// A client of the W3C WebDriver protocol (the classic one, over HTTP and JSON) with the few
// commands the browser tests need: one session, its window, scripts, real input and screenshots.
// Written over fetch rather than taken from npm: these are a dozen plain requests, and WebKit's
// driver speaks nothing else (no WebDriver BiDi, no DevTools protocol) that a larger client
// would add.

// The keys of the WebDriver protocol by their DOM names; a printable key is its own character.
const specialKeys = {
  Backspace: '\uE003', Tab: '\uE004', Enter: '\uE007', Shift: '\uE008', Control: '\uE009',
  Alt: '\uE00A', Escape: '\uE00C', PageUp: '\uE00E', PageDown: '\uE00F', End: '\uE010',
  Home: '\uE011', ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015',
  Insert: '\uE016', Delete: '\uE017', F1: '\uE031',
};

export function webDriverKey(name) {
  if (name in specialKeys) {
    return specialKeys[name];
  }
  if ([...name].length !== 1) {
    throw new Error(`no WebDriver key for "${name}"`);
  }
  return name;
}

export class WebDriverSession {
  constructor(driverUrl, id, capabilities) {
    this.base = `${driverUrl}/session/${id}`;
    this.capabilities = capabilities;
    // The driver takes one command of a session at a time: later ones wait for the one before.
    this.queue = Promise.resolve();
  }

  // `stop`, an AbortSignal, gives up the start early (a browser known to have failed).
  static async start(driverUrl, capabilities, stop = undefined) {
    const value = await request('POST', `${driverUrl}/session`, { capabilities: { alwaysMatch: capabilities } },
      startSeconds, stop);
    return new WebDriverSession(driverUrl, value.sessionId, value.capabilities);
  }

  command(method, where, body) {
    const sent = this.queue.then(() => request(method, `${this.base}${where}`, body, commandSeconds));
    this.queue = sent.catch(() => {});
    return sent;
  }

  navigate(url) {
    return this.command('POST', '/url', { url });
  }

  refresh() {
    return this.command('POST', '/refresh', {});
  }

  // Runs `body` as a function's body with `args`; a promise it returns is waited for.
  execute(body, args = []) {
    return this.command('POST', '/execute/sync', { script: body, args });
  }

  timeouts(timeouts) {
    return this.command('POST', '/timeouts', timeouts);
  }

  windowRect(rect) {
    return this.command('POST', '/window/rect', rect);
  }

  // One input source's ticks: the driver keeps each source's state (where the pointer is, which
  // keys are down) from one call to the next.
  actions(source) {
    return this.command('POST', '/actions', { actions: [source] });
  }

  pointer(...actions) {
    return this.actions({ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions });
  }

  keys(...actions) {
    return this.actions({ type: 'key', id: 'keyboard', actions });
  }

  // The top-level window's picture as PNG bytes, in the screen's pixels.
  async screenshot() {
    return Buffer.from(await this.command('GET', '/screenshot'), 'base64');
  }

  async findElement(selector) {
    const found = await this.command('POST', '/element', { using: 'css selector', value: selector });
    return Object.values(found)[0];
  }

  clickElement(element) {
    return this.command('POST', `/element/${element}/click`, {});
  }

  end() {
    return this.command('DELETE', '');
  }
}

// Every request is bounded, so that a driver or a browser that stops answering fails the step
// with words instead of holding the run. A command's bound is above the longest script timeout
// the tests set (120 s); a session's start includes the browser's.
const startSeconds = 60;
const commandSeconds = 180;

async function request(method, url, body, seconds, stop = undefined) {
  const what = `WebDriver ${method} ${new URL(url).pathname}`;
  if (stop?.aborted) {
    throw stop.reason;
  }
  const bound = new AbortController();
  const timer = setTimeout(() => bound.abort(new Error(`${what}: no answer in ${seconds} s`)), seconds * 1000);
  const stopped = () => bound.abort(stop.reason);
  stop?.addEventListener('abort', stopped);
  try {
    const response = await fetch(url, {
      method,
      headers: body === undefined ? {} : { 'Content-Type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
      signal: bound.signal,
    });
    const reply = await response.json();
    if (!response.ok) {
      const { error, message } = reply.value || {};
      throw new Error(`${what}: ${error}: ${message}`);
    }
    return reply.value;
  } catch (error) {
    throw bound.signal.aborted ? bound.signal.reason : error;
  } finally {
    clearTimeout(timer);
    stop?.removeEventListener('abort', stopped);
  }
}
